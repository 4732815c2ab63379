#pragma once
// "Print a register book page": the common print dialog with its own title, prompt and geometry.

#include "printing/commonprintdialog.h"

namespace printing {

class RBPRINTDLG : public CommonPrintDialog {
 public:
  RBPRINTDLG(PrintOwner& owner, print::PRINTINGDEVICE* device);
  static const PrintDlgTemplate TEMPLATE;
};

}  // namespace printing
