#pragma once
// "Print Envelopes": the common print dialog with its own title, prompt and geometry.

#include "printing/commonprintdialog.h"

namespace designers {

class ENPRINTDLG : public printing::CommonPrintDialog {
 public:
  ENPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device);
  static const printing::PrintDlgTemplate TEMPLATE;
};

}  // namespace designers
