#pragma once
// "Print Cards": the common print dialog with its own title, prompt and geometry.

#include "printing/commonprintdialog.h"

namespace designers {

class BCPRINTDLG : public printing::CommonPrintDialog {
 public:
  BCPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device);
  static const printing::PrintDlgTemplate TEMPLATE;
};

}  // namespace designers
