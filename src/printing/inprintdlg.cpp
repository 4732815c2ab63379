#include "printing/inprintdlg.h"

namespace printing {

// clang-format off
const PrintDlgTemplate INPRINTDLG::TEMPLATE = {"INPRINTDLG", "Print Invitations", "Enter number of invitations required:", 2, true,
    {12, 22, 262, 133}, {194, 20, 54, 12}, {194, 48, 54, 12}, {194, 75, 54, 13}, {194, 103, 54, 12}, {162, 90, 26, 12}, {4, 92, 156, 13}};
// clang-format on

INPRINTDLG::INPRINTDLG(PrintOwner& owner, print::PRINTINGDEVICE* device)
    : CommonPrintDialog(owner, device, TEMPLATE) {}

}  // namespace printing
