#include "designers/calendars/caprintdlg.h"

namespace designers {

// clang-format off
const printing::PrintDlgTemplate CAPRINTDLG::TEMPLATE = {"CAPRINTDLG", "Print calendars", "Enter actual number of calendars required:", 1, true,
    {26, 36, 263, 111}, {184, 14, 54, 12}, {184, 38, 54, 13}, {184, 63, 54, 12}, {184, 88, 54, 12}, {146, 81, 27, 12}, {9, 84, 133, 12}};
// clang-format on

CAPRINTDLG::CAPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device)
    : CommonPrintDialog(owner, device, TEMPLATE) {}

}  // namespace designers
