#pragma once
// ZELINIFILE: the configuration store over one profile (INI) file. Reading never
// rewrites the file: only an entry that is missing is created, holding the default the
// caller gave, as the profile functions leave it.

#include <QStringList>
#include <optional>

#include "files/filespec.h"
#include "utilities/value.h"
#include "utilities/zelconfigfile.h"

namespace utilities {

class ZELINIFILE : public ZELCONFIGFILE {
 public:
  explicit ZELINIFILE(const QString& file = {});

  virtual bool DELETEENTRY(const QString& section, const QString& entry);
  virtual bool DELETESECTION(const QString& section);
  virtual QStringList GETENTRIES(const QString& section);
  // The entry's leading decimal number (0 for a text without one). A missing entry
  // gives the default and is created holding it.
  virtual int64_t GETINT(const QString& section, const QString& entry, int64_t deflt = 0);
  // {entry name, GETSTRING} for every entry of the section, in file order.
  ValueArray GETSECTION(const QString& section);
  virtual QStringList GETSECTIONS();
  // The value without trailing blanks; a missing entry gives the default (one blank
  // when none, which reads as empty) and is created holding it.
  QString GETSTRING(const QString& section, const QString& entry,
                    const std::optional<QString>& deflt = std::nullopt) override;
  bool SETSTRING(const QString& section, const QString& entry, const QString& text) override;
  bool WRITESTRING(const QString& section, const QString& entry, const QString& text) override;
  virtual bool SETINT(const QString& section, const QString& entry, int64_t value);
  virtual bool WRITEINT(const QString& section, const QString& entry, int64_t value);

  QString FILENAME() const;  // name and extension
  // Why the last write or deletion failed; empty after one that succeeded.
  QString lastError() const { return lastError_; }
  QString FULLPATH() const;

 protected:
  // The entry as the file holds it, or none.
  std::optional<QString> readEntry(const QString& section, const QString& entry) const;
  // The profile functions' reading of a number: an optional sign and the digits after
  // it, as an unsigned 32-bit value.
  static uint32_t profileInt(const QString& text);

  files::FILESPEC OFILESPEC;
  QString lastError_;
};

}  // namespace utilities
