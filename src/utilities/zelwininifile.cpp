/*
 * Reads WIN.INI entries through ZELINIFILE's readEntry. The file's folder is kept in one
 * function-local static that setFolder can repoint.
 */
#include "utilities/zelwininifile.h"

#include <QStandardPaths>

namespace utilities {

namespace {
QString rtrim(QString s) {
  while (s.endsWith(' ')) s.chop(1);
  return s;
}
}  // namespace

namespace {
QString& winIniFolder() {
  static QString folder =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/stationcraft");
  return folder;
}
}  // namespace

QString ZELWININIFILE::folder() { return winIniFolder(); }
void ZELWININIFILE::setFolder(const QString& folder) { winIniFolder() = folder; }

// The path is fixed when the object is built, so a later setFolder does not move an existing
// object.
ZELWININIFILE::ZELWININIFILE() : ZELINIFILE(folder() + QStringLiteral("/win.ini")) {}

int64_t ZELWININIFILE::GETINT(const QString& section, const QString& entry, int64_t deflt) {
  const std::optional<QString> text = readEntry(section, entry);
  // The default passes through uint32_t, so -1 comes back as 4294967295.
  return text ? int64_t(profileInt(*text)) : int64_t(uint32_t(deflt));
}

QString ZELWININIFILE::GETSTRING(const QString& section, const QString& entry, const std::optional<QString>& deflt) {
  const std::optional<QString> text = readEntry(section, entry);
  // With no entry and no default, the single blank trims to an empty text. Only trailing blanks
  // are removed, not tabs.
  return rtrim(text ? *text : deflt.value_or(QStringLiteral(" ")));
}

}  // namespace utilities
