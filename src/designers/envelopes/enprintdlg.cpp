#include "designers/envelopes/enprintdlg.h"

namespace designers {

// clang-format off
const printing::PrintDlgTemplate ENPRINTDLG::TEMPLATE = {"ENPRINTDLG", "Print Envelopes", "Enter number of envelopes required", 1, true,
    {18, 25, 263, 132}, {194, 20, 54, 12}, {194, 48, 54, 12}, {194, 75, 54, 13}, {194, 103, 54, 12}, {159, 90, 26, 12}, {10, 92, 146, 13}};
// clang-format on

ENPRINTDLG::ENPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device)
    : CommonPrintDialog(owner, device, TEMPLATE) {}

}  // namespace designers
