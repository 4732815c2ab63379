#pragma once
// IniDocument: a profile (INI) file held as its lines, so that comments, blank lines and
// the spelling of every untouched line survive a change. Section and entry names compare
// ignoring case. Every change is written through a temporary and a rename, under an
// exclusive lock, so a failed write leaves the old file whole and two writers lose nothing.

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
  // value the entry is removed; with no entry the whole section. FALSE when the file
  // cannot be written; the old file is then unchanged.
  static bool write(const QString& file, const QString& section, const std::optional<QString>& entry,
                    const std::optional<QString>& value);
};

}  // namespace utilities
