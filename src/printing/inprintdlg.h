#pragma once
// "Print Invitations": the common print dialog with its own title, prompt and geometry.

#include "printing/commonprintdialog.h"

namespace printing {

class INPRINTDLG : public CommonPrintDialog {
 public:
  INPRINTDLG(PrintOwner& owner, print::PRINTINGDEVICE* device);
  static const PrintDlgTemplate TEMPLATE;
};

}  // namespace printing
