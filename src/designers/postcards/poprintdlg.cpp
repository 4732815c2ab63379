#include "designers/postcards/poprintdlg.h"

namespace designers {

// clang-format off
const printing::PrintDlgTemplate POPRINTDLG::TEMPLATE = {"POPRINTDLG", "Print PostCards", "Enter number of postcards required", 4, true,
    {14, 25, 262, 132}, {194, 20, 54, 12}, {194, 48, 54, 12}, {194, 75, 54, 13}, {194, 103, 54, 12}, {159, 90, 26, 12}, {10, 92, 146, 13}};
// clang-format on

POPRINTDLG::POPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device)
    : CommonPrintDialog(owner, device, TEMPLATE) {}

}  // namespace designers
