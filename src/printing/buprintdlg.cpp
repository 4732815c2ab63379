#include "printing/buprintdlg.h"

namespace printing {

// clang-format off
const PrintDlgTemplate BUPRINTDLG::TEMPLATE = {"BUPRINTDLG", "Print Bulletins", "Enter actual number of bulletins required", 1, true,
    {14, 25, 263, 132}, {184, 17, 54, 12}, {184, 44, 54, 13}, {184, 72, 54, 12}, {184, 100, 54, 12}, {139, 90, 27, 12}, {10, 92, 130, 12}};
// clang-format on

BUPRINTDLG::BUPRINTDLG(PrintOwner& owner, print::PRINTINGDEVICE* device)
    : CommonPrintDialog(owner, device, TEMPLATE) {}

}  // namespace printing
