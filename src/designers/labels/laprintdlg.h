#pragma once
// "Print Labels": the common print dialog with its own title, prompt and geometry.

#include "printing/commonprintdialog.h"

namespace designers {

class LAPRINTDLG : public printing::CommonPrintDialog {
 public:
  LAPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device);
  static const printing::PrintDlgTemplate TEMPLATE;
};

}  // namespace designers
