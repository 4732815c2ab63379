#include "shell/fileversion.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

namespace shell {

namespace {
// Built at run time so that the reader's own code never holds a whole marker.
QByteArray marker() {
  QByteArray m("\001STNCRAFT");
  m += "-VERSION-BLOCK\002";
  return m;
}

constexpr qsizetype kMaxBlock = 8192;

// The entries of the first well-formed block of `data`, names as stored.
bool parseBlock(const QByteArray& data, QList<QPair<QByteArray, QByteArray>>& entries) {
  const QByteArray m = marker();
  qsizetype at = 0;
  while ((at = data.indexOf(m, at)) >= 0) {
    const qsizetype start = at + m.size();
    const qsizetype end = data.indexOf('\003', start);
    at = start;
    if (end < 0 || end - start > kMaxBlock) continue;
    entries.clear();
    bool ok = true;
    for (const QByteArray& line : data.mid(start, end - start).split('\n')) {
      if (line.isEmpty()) continue;
      const qsizetype eq = line.indexOf('=');
      if (eq <= 0) {
        ok = false;
        break;
      }
      entries.append({line.left(eq), line.mid(eq + 1)});
    }
    if (ok) return true;
  }
  return false;
}
}  // namespace

utilities::ZELFILEVERSION READFILEVERSION(const std::optional<files::FILESPEC>& spec) {
  utilities::ZELFILEVERSION rec;
  if (!spec || !spec->FIND()) return rec;
  rec.FILESPEC = spec;

  QFile f(spec->FULLPATH());
  if (!f.open(QIODevice::ReadOnly)) return rec;
  const QByteArray data = f.readAll();
  QList<QPair<QByteArray, QByteArray>> entries;
  if (!parseBlock(data, entries)) return rec;

  // The first translation: code page in the high half, language in the low half.
  QByteArray translation;
  for (const auto& [name, value] : entries)
    if (name == "Translation") {
      translation = value.split(',').first().trimmed();
      break;
    }
  bool ok = false;
  const uint32_t pair = translation.toUInt(&ok, 16);
  if (!ok || translation.size() != 8) return rec;
  QString key = QString::number(pair, 16).rightJustified(8, '0');
  key = key.right(4) + key.left(4);

  QHash<QString, QString> table;
  for (const auto& [name, value] : entries) {
    const QString n = QString::fromLatin1(name);
    const qsizetype slash = n.indexOf('\\');
    if (slash < 0 || n.left(slash).compare(key, Qt::CaseInsensitive) != 0) continue;
    table.insert(n.mid(slash + 1), QString::fromUtf8(value));
  }
  rec.COMPANYNAME = table.value(QStringLiteral("CompanyName"));
  rec.FILEDESCRIPTION = table.value(QStringLiteral("FileDescription"));
  rec.FILEVERSION = table.value(QStringLiteral("FileVersion"));
  rec.INTERNALNAME = table.value(QStringLiteral("InternalName"));
  rec.LEGALCOPYRIGHT = table.value(QStringLiteral("LegalCopyright"));
  rec.ORIGINALFILENAME = table.value(QStringLiteral("OriginalFileName"));
  rec.PRODUCTNAME = table.value(QStringLiteral("ProductName"));
  rec.PRODUCTVERSION = table.value(QStringLiteral("ProductVersion"));
  return rec;
}

files::FILESPEC programFile() { return files::FILESPEC(QCoreApplication::applicationFilePath()); }

}  // namespace shell
