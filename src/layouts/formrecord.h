#pragma once

#include <QString>

namespace layouts {

// One form's record, as the server gives it (texts untrimmed).
struct FormRecord {
  QString FOID, FODE, FORI, FSID;
  double FHIG = 0, FWID = 0, SUBH = 0, SUBW = 0, NSUB = 0, SCAL = 0;
  double XDEV = 0, YDEV = 0, SDEV = 0;
  double XUP[10] = {}, YUP[10] = {};
  double SHIG = 0, SWID = 0;
};

}  // namespace layouts
