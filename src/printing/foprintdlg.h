#pragma once
// "Print Folders": the common print dialog with its own title, prompt and geometry.

#include "printing/commonprintdialog.h"

namespace printing {

class FOPRINTDLG : public CommonPrintDialog {
 public:
  FOPRINTDLG(PrintOwner& owner, print::PRINTINGDEVICE* device);
  static const PrintDlgTemplate TEMPLATE;
};

}  // namespace printing
