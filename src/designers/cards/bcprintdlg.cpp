#include "designers/cards/bcprintdlg.h"

namespace designers {

// Business cards, too: the card printer puts one card on a sheet when the form does not
// say how many, so a quantity of 1 prints one card and 5 print five sheets.
// clang-format off
const printing::PrintDlgTemplate BCPRINTDLG::TEMPLATE = {"BCPRINTDLG", "Print Cards", "Enter number of cards required:", 1, true,
    {14, 25, 263, 132}, {194, 20, 54, 12}, {194, 48, 54, 12}, {194, 75, 54, 13}, {194, 103, 54, 12}, {162, 90, 26, 12}, {10, 91, 142, 13}};
// clang-format on

BCPRINTDLG::BCPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device)
    : CommonPrintDialog(owner, device, TEMPLATE) {}

}  // namespace designers
