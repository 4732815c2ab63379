#pragma once
// FILESPEC: a file specification over one path, with what the program asks of it.

#include <QDate>
#include <QString>

namespace files {

class FILESPEC {
 public:
  FILESPEC() = default;
  explicit FILESPEC(const QString& path);

  // TRUE when the file exists (a regular file, its name matched ignoring case).
  bool FIND() const;
  // The absolute path of the file as it exists, or as given when it does not.
  QString FULLPATH() const;
  QString FILENAME() const;   // name without folder and extension
  QString EXTENSION() const;  // with its leading dot, or empty
  QString PATH() const;       // folder with a trailing '/'
  // Copies the file to `target` (a file path or an existing folder), replacing a file
  // of that name only once the copy is complete. FALSE on any failure.
  bool COPY(const QString& target) const;
  QDate DATECHANGED() const;    // invalid when the file does not exist
  QString TIMECHANGED() const;  // "hh:mm:ss", empty when the file does not exist
  qint64 SIZE() const;

 private:
  QString path_;
};

// Writes `source` over `target` through a temporary beside `target`, so a failure
// leaves the old target whole. Keeps the modification time of `source`. On failure
// `why`, when given, says what went wrong (reading or writing, and the system's reason).
bool copyFileReplacing(const QString& source, const QString& target, QString* why = nullptr);

}  // namespace files
