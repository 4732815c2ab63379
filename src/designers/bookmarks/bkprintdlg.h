#pragma once
// "Print Bookmarks": the common print dialog with its own title, prompt and geometry.

#include "printing/commonprintdialog.h"

namespace designers {

class BKPRINTDLG : public printing::CommonPrintDialog {
 public:
  BKPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device);
  static const printing::PrintDlgTemplate TEMPLATE;
};

}  // namespace designers
