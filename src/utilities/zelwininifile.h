#pragma once
// ZELWININIFILE: the profile store over the user's WIN.INI.

#include "utilities/zelinifile.h"

namespace utilities {

// The store over the user's WIN.INI: the file win.ini in the configuration folder.
// Reads never write, not even a default.
class ZELWININIFILE : public ZELINIFILE {
 public:
  ZELWININIFILE();
  // The configuration folder that holds win.ini (tests point it elsewhere).
  static QString folder();
  static void setFolder(const QString& folder);

  // Unsigned: 2147483648 and more come back as they are.
  int64_t GETINT(const QString& section, const QString& entry, int64_t deflt = 0) override;
  QString GETSTRING(const QString& section, const QString& entry,
                    const std::optional<QString>& deflt = std::nullopt) override;
};

}  // namespace utilities
