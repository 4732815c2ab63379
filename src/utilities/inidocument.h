#pragma once
// IniDocument: a profile (INI) file held as its lines, so that comments, blank lines and
// the spelling of every untouched line survive a change. Section and entry names compare
// ignoring case. A file is read as UTF-8 when it is (with or without a byte-order mark),
// as Windows-1252 otherwise, and written back as it was read. Every change is written
// through a temporary and a rename, under an exclusive lock on the file, so a failed
// write leaves the old file whole and two writers lose nothing.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace utilities {

class IniDocument {
 public:
  // The value of `entry` in `section`, trimmed, with one pair of enclosing quotes
  // removed; none when the file, the section or the entry is missing.
  static std::optional<QString> read(const QString& file, const QString& section, const QString& entry);
  // Entry names of a section, or section names of the file, in file order.
  static QStringList entries(const QString& file, const QString& section);
  static QStringList sections(const QString& file);

  // Writes `value` (creating the file, the section and the entry as needed). With no
  // value the entry is removed; with no entry the whole section. FALSE, with the reason,
  // when the file cannot be written; the old file is then unchanged. Refused: names and
  // values with line breaks, entry names with "=", and characters a Windows-1252 file
  // cannot hold.
  static bool write(const QString& file, const QString& section, const std::optional<QString>& entry,
                    const std::optional<QString>& value, QString* reason = nullptr);
};

}  // namespace utilities
