#pragma once
// ZELFILEVERSION: the version texts of one program file.

#include <QString>
#include <optional>

#include "files/filespec.h"

namespace utilities {

struct ZELFILEVERSION {
  std::optional<files::FILESPEC> FILESPEC;  // the file read; none when it was not found
  QString COMPANYNAME;
  QString FILEDESCRIPTION;
  QString FILEVERSION;
  QString INTERNALNAME;
  QString LEGALCOPYRIGHT;
  QString ORIGINALFILENAME;
  QString PRODUCTNAME;
  QString PRODUCTVERSION;
};

}  // namespace utilities
