#include "designers/labels/laprintdlg.h"

namespace designers {

// clang-format off
const printing::PrintDlgTemplate LAPRINTDLG::TEMPLATE = {"LAPRINTDLG", "Print Labels", "Enter number of labels required", 30, false,
    {20, 27, 263, 133}, {184, 20, 54, 12}, {184, 48, 54, 12}, {184, 75, 54, 13}, {184, 103, 54, 12}, {125, 89, 27, 13}, {4, 91, 114, 13}};
// clang-format on

LAPRINTDLG::LAPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device)
    : CommonPrintDialog(owner, device, TEMPLATE) {}

}  // namespace designers
