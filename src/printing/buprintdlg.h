#pragma once
// "Print Bulletins": the common print dialog with its own title, prompt and geometry.

#include "printing/commonprintdialog.h"

namespace printing {

class BUPRINTDLG : public CommonPrintDialog {
 public:
  BUPRINTDLG(PrintOwner& owner, print::PRINTINGDEVICE* device);
  static const PrintDlgTemplate TEMPLATE;
};

}  // namespace printing
