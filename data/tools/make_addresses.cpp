// Writes the address file template "address.str" (the address record, no records) and
// the sample address file "SAMPLE.DBF" from the sample addresses.
//
//   makeaddresses <addresses.txt> <output folder>
//
// A line with the wrong number of fields or a value longer than its field stops the
// build with the line at fault.

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

#include "db/table.h"
#include "merge/addressrecord.h"

namespace {

[[noreturn]] void fail(const QString& where, const QString& what) {
  std::fprintf(stderr, "makeaddresses: %s: %s\n", qPrintable(where), qPrintable(what));
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: makeaddresses <addresses.txt> <output folder>\n");
    return 2;
  }
  const QString source = QString::fromLocal8Bit(argv[1]);
  const QString folder = QString::fromLocal8Bit(argv[2]);
  const auto& fields = merge::ADDRESSFIELDS();

  QFile file(source);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) fail(source, QStringLiteral("cannot be read"));
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Utf8);
  std::vector<QStringList> rows;
  int lineNo = 0;
  while (!in.atEnd()) {
    const QString line = in.readLine();
    ++lineNo;
    if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#'))) continue;
    const QString where = QStringLiteral("%1:%2").arg(source).arg(lineNo);
    const QStringList values = line.split(QLatin1Char('|'));
    if (values.size() != int(fields.size()) - 1)
      fail(where, QStringLiteral("%1 fields instead of %2").arg(values.size()).arg(fields.size() - 1));
    for (int i = 0; i < values.size(); ++i)
      if (values[i].trimmed().size() > fields[i].width)
        fail(where, QStringLiteral("%1 is longer than %2 characters").arg(QString::fromLatin1(fields[i].name)).arg(fields[i].width));
    rows.push_back(values);
  }

  QString error;
  const QString templ = folder + QStringLiteral("/address.str");
  const QString sample = folder + QStringLiteral("/SAMPLE.DBF");
  if (!db::Table::create(templ, merge::ADDRESSSTRUCTURE(), &error)) fail(templ, error);
  if (!db::Table::create(sample, merge::ADDRESSSTRUCTURE(), &error)) fail(sample, error);
  db::Table t;
  if (!t.open(sample, false, false)) fail(sample, t.error());
  for (const QStringList& values : rows) {
    if (!t.append()) fail(sample, t.error());
    for (int i = 0; i < values.size(); ++i)
      if (!t.put(i, values[i].trimmed())) fail(sample, t.error());
    if (!t.put(QStringLiteral("LIST"), false)) fail(sample, t.error());
  }
  if (!t.commit()) fail(sample, t.error());
  t.close();
  return 0;
}
