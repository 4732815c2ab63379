#include "designers/bookmarks/bkprintdlg.h"

namespace designers {

// Bookmarks place one copy a sheet when the form does not say how many: the sheets count
// one copy each, not five.
// clang-format off
const printing::PrintDlgTemplate BKPRINTDLG::TEMPLATE = {"BKPRINTDLG", "Print Bookmarks", "Enter number of bookmarks required", 1, true,
    {17, 27, 263, 133}, {184, 20, 54, 12}, {184, 48, 54, 12}, {184, 75, 54, 13}, {184, 103, 54, 12}, {125, 89, 27, 13}, {4, 91, 114, 13}};
// clang-format on

BKPRINTDLG::BKPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device)
    : CommonPrintDialog(owner, device, TEMPLATE) {}

}  // namespace designers
