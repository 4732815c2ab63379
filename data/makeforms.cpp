// Turns the installed forms (forms.txt) into the forms table "formats.dbf", and writes
// the shipped preferences table "syssetnu.dbf" with the default preferences.
//
//   makeforms <forms.txt> <output folder>
//
// Any value that does not fit its field, an unknown or missing field, a repeated form id
// or copy positions that do not match the copies per sheet stop the build with the line
// at fault.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTextStream>
#include <cstdio>

#include "db/table.h"
#include "layouts/formats.h"
#include "layouts/preferences.h"

namespace {

// One form section of forms.txt as it is read. line is the line of its [id] header, and every
// later error about the whole form points there. values starts with FOID taken from the header and
// keeps the text exactly as written until writeForms converts it.
struct Form {
  int line = 0;
  QMap<QString, QString> values;  // field name -> text as written
};

// Being [[noreturn]] lets every check call it inline without an else branch, since nothing after a
// failed check runs. The process exits with status 1.
[[noreturn]] void fail(const QString& where, const QString& what) {
  std::fprintf(stderr, "makeforms: %s: %s\n", qPrintable(where), qPrintable(what));
  std::exit(1);
}

// Searches the structure in order for an exact name match. Returns null when no field has that
// name, so callers that look up a name from the file must test the result.
const db::FieldInfo* fieldOf(const db::Structure& s, const QString& name) {
  for (const db::FieldInfo& f : s)
    if (f.name == name) return &f;
  return nullptr;
}

// Checks that `text` fits the field, as the table will store it.
void checkValue(const db::FieldInfo& f, const QString& text, const QString& where) {
  // Character fields are checked only by length. Their text is not parsed.
  if (f.type == 'C') {
    if (text.size() > f.width) fail(where, QStringLiteral("%1 is longer than %2 characters").arg(f.name).arg(f.width));
    return;
  }
  // Numeric fields go through the same formatting the table uses. With width 6 and 2 decimals,
  // "1234.5" is stored as "1234.50", which is 7 characters and fails. "123.456" becomes "123.46",
  // which fits but differs from the value by 0.004, so it fails as having too many decimals.
  bool ok = false;
  const double v = text.toDouble(&ok);
  if (!ok) fail(where, QStringLiteral("%1 is not a number: %2").arg(f.name, text));
  const QString stored = QString::number(v, 'f', f.decimals);
  if (stored.size() > f.width) fail(where, QStringLiteral("%1 does not fit %2.%3: %4").arg(f.name).arg(f.width).arg(f.decimals).arg(text));
  // A value with more decimals than the field keeps would change when stored.
  if (qAbs(stored.toDouble() - v) > 1e-9) fail(where, QStringLiteral("%1 has more than %2 decimals: %3").arg(f.name).arg(f.decimals).arg(text));
}

// Reads the file in two passes. The first pass skips blank and # lines, opens a new Form at each
// [id] line and adds each NAME = value line to the last form. The second pass checks each form as
// a whole and fills in missing numbers.
std::vector<Form> readForms(const QString& path, const db::Structure& s) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) fail(path, QStringLiteral("cannot be read"));
  QTextStream in(&file);
  std::vector<Form> forms;
  QStringList ids;
  int lineNo = 0;
  while (!in.atEnd()) {
    const QString raw = in.readLine();
    ++lineNo;
    const QString line = raw.trimmed();
    // Built before the skip test so the location reported is always the 1-based physical line,
    // counting comments and blanks.
    const QString where = QStringLiteral("%1:%2").arg(path).arg(lineNo);
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      // The id is the text between the brackets, trimmed: "[ AB ]" gives "AB".
      const QString id = line.mid(1, line.size() - 2).trimmed();
      if (id.isEmpty() || id.size() > 4) fail(where, QStringLiteral("a form id has one to four characters"));
      if (ids.contains(id)) fail(where, QStringLiteral("form %1 is given twice").arg(id));
      ids << id;
      Form f;
      f.line = lineNo;
      f.values.insert(QStringLiteral("FOID"), id);
      forms.push_back(f);
      continue;
    }
    if (forms.empty()) fail(where, QStringLiteral("a value before the first [form id]"));
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) fail(where, QStringLiteral("expected NAME = value"));
    // The name is upper-cased so "fode = 3" matches FODE. The value keeps its case.
    const QString name = line.left(eq).trimmed().toUpper();
    const QString value = line.mid(eq + 1).trimmed();
    Form& form = forms.back();
    // COPY may repeat. Each one fills the next free slot, so a third COPY line writes X3UP and
    // Y3UP.
    if (name == QLatin1String("COPY")) {
      const QStringList xy = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      if (xy.size() != 2) fail(where, QStringLiteral("COPY takes two numbers, x and y"));
      int n = 1;
      while (form.values.contains(QStringLiteral("X%1UP").arg(n))) ++n;
      if (n > 10) fail(where, QStringLiteral("a form has at most ten copy positions"));
      form.values.insert(QStringLiteral("X%1UP").arg(n), xy[0]);
      form.values.insert(QStringLiteral("Y%1UP").arg(n), xy[1]);
      checkValue(*fieldOf(s, QStringLiteral("X%1UP").arg(n)), xy[0], where);
      checkValue(*fieldOf(s, QStringLiteral("Y%1UP").arg(n)), xy[1], where);
      continue;
    }
    const db::FieldInfo* field = fieldOf(s, name);
    // FOID comes only from the header and the *UP positions only from COPY, so naming them
    // directly is refused as if unknown.
    if (!field || name == QLatin1String("FOID") || name.endsWith(QLatin1String("UP")))
      fail(where, QStringLiteral("unknown field %1").arg(name));
    if (form.values.contains(name)) fail(where, QStringLiteral("%1 is given twice").arg(name));
    checkValue(*field, value, where);
    form.values.insert(name, value);
  }
  // Every form states its geometry; positions and adjustments it leaves out are 0.
  const QStringList required{"FODE", "FORI", "FHIG", "FWID", "SUBH", "SUBW", "NSUB", "SCAL", "SHIG", "SWID"};
  for (Form& form : forms) {
    const QString where = QStringLiteral("%1:%2").arg(path).arg(form.line);
    for (const QString& name : required)
      if (!form.values.contains(name)) fail(where, QStringLiteral("form %1 has no %2").arg(form.values["FOID"], name));
    int copies = 0;
    while (form.values.contains(QStringLiteral("X%1UP").arg(copies + 1))) ++copies;
    const int nsub = form.values["NSUB"].toInt();
    // NSUB is clamped to 1..10 before the comparison. An NSUB of 0 needs exactly one COPY line,
    // and 12 needs ten.
    if (copies != qBound(1, nsub, 10))
      fail(where, QStringLiteral("form %1 gives %2 copy positions for %3 copies a sheet")
                      .arg(form.values["FOID"]).arg(copies).arg(nsub));
    // A numeric field the form never mentions is written as 0 rather than left blank.
    for (const db::FieldInfo& f : s)
      if (f.type == 'N' && !form.values.contains(f.name)) form.values.insert(f.name, QStringLiteral("0"));
  }
  return forms;
}

// Creates the table first and then opens it unshared. It appends one record per form in file order
// and writes every stored value. Text goes to 'C' fields; every other field gets the text as a
// double. All records are written by a single commit at the end.
void writeForms(const std::vector<Form>& forms, const db::Structure& s, const QString& out) {
  QString error;
  if (!db::Table::create(out, s, &error)) fail(out, error);
  db::Table t;
  if (!t.open(out, /*shared=*/false)) fail(out, t.error());
  for (const Form& form : forms) {
    if (!t.append()) fail(out, t.error());
    for (auto it = form.values.constBegin(); it != form.values.constEnd(); ++it) {
      const db::FieldInfo* f = fieldOf(s, it.key());
      const QVariant v = f->type == 'C' ? QVariant(it.value()) : QVariant(it.value().toDouble());
      if (!t.put(it.key(), v)) fail(out, QStringLiteral("form on line %1: %2").arg(form.line).arg(t.error()));
    }
  }
  if (!t.commit()) fail(out, t.error());
  t.close();
}

// Writes one record holding the values of a default-constructed Preferences. The && chain stops at
// the first step that fails, and the table's error is reported.
void writeShippedPreferences(const QString& out) {
  QString error;
  if (!db::Table::create(out, layouts::PREFERENCESSTRUCTURE(), &error)) fail(out, error);
  db::Table t;
  if (!t.open(out, /*shared=*/false)) fail(out, t.error());
  const layouts::Preferences defaults;
  const bool ok = t.append() && t.put(QStringLiteral("LPMFEDGE"), defaults.LPMFEDGE) &&
                  t.put(QStringLiteral("LRITEDGE"), defaults.LRITEDGE) &&
                  t.put(QStringLiteral("LPSETSIZ"), defaults.LPSETSIZ) &&
                  t.put(QStringLiteral("NETPATH"), defaults.NETPATH) &&
                  t.put(QStringLiteral("LPJSPOOL"), defaults.LPJSPOOL) && t.commit();
  if (!ok) fail(out, t.error());
  t.close();
}

}  // namespace

// The structure is fetched once and used for both checking and writing, so the two always agree.
// No table is created until forms.txt has passed every check.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) fail(QStringLiteral("usage"), QStringLiteral("makeforms <forms.txt> <output folder>"));
  const QDir outDir(args[2]);
  // The output folder is made only when it is missing.
  if (!outDir.exists() && !QDir().mkpath(args[2])) fail(args[2], QStringLiteral("cannot be made"));
  const db::Structure s = layouts::FORMATS::STRUCTURE();
  const std::vector<Form> forms = readForms(args[1], s);
  writeForms(forms, s, outDir.filePath(QStringLiteral("formats.dbf")));
  writeShippedPreferences(outDir.filePath(QStringLiteral("syssetnu.dbf")));
  return 0;
}
