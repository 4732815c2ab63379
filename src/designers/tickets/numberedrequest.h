#pragma once

#include "designers/tickets/print/numbermap.h"
#include "printing/request.h"

#include <QString>

namespace designers {

// The numbered print request: the print request widened by the numbering fields.
struct NumberedRequest : printing::PrintRequest {
  QString NSTART;     // the start text as typed
  bool LROW = true;   // consecutive (TRUE) or booklet numbering
  bool LNONO = false; // numbers without prefix
  int NPMODE = 1;     // 1 standard, 2 text and images only, 3 numbers only, 4 booklet recalculation
  bool LSAMPLE = false;
  tickets::NUMBERMAP ATNUMS;   // filled by the page selection
  int NSITEM = 0;     // first map entry to print (1-based)
  int NPAGES = 0;     // sheets to print from there
  QString CPFX;       // the prefix printed before every number unless LNONO
};

}  // namespace designers
