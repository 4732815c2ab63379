#pragma once
// "Print PostCards": the common print dialog with its own title, prompt and geometry.

#include "printing/commonprintdialog.h"

namespace designers {

class POPRINTDLG : public printing::CommonPrintDialog {
 public:
  POPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device);
  static const printing::PrintDlgTemplate TEMPLATE;
};

}  // namespace designers
