#include "printing/rbprintdlg.h"

namespace printing {

// clang-format off
const PrintDlgTemplate RBPRINTDLG::TEMPLATE = {"RBPRINTDLG", "Print a register book page", "Enter number of  pages required:", 1, true,
    {8, 19, 262, 132}, {184, 20, 54, 12}, {184, 48, 54, 12}, {184, 75, 54, 13}, {184, 103, 54, 12}, {133, 89, 23, 13}, {25, 92, 106, 13}};
// clang-format on

RBPRINTDLG::RBPRINTDLG(PrintOwner& owner, print::PRINTINGDEVICE* device)
    : CommonPrintDialog(owner, device, TEMPLATE) {}

}  // namespace printing
