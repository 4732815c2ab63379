#include "printing/foprintdlg.h"

namespace printing {

// clang-format off
const PrintDlgTemplate FOPRINTDLG::TEMPLATE = {"FOPRINTDLG", "Print Folders", "Enter actual number of folders required", 1, true,
    {10, 21, 263, 132}, {184, 17, 54, 12}, {184, 44, 54, 13}, {184, 72, 54, 12}, {184, 100, 54, 12}, {140, 89, 28, 13}, {10, 92, 125, 12}};
// clang-format on

FOPRINTDLG::FOPRINTDLG(PrintOwner& owner, print::PRINTINGDEVICE* device)
    : CommonPrintDialog(owner, device, TEMPLATE) {}

}  // namespace printing
