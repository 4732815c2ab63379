#pragma once
// Where the ticket printers put the copies of a sheet: the shifted slot rule. A copy's
// bottom-left corner stands at its form position plus the print shift, a quarter inch
// further left and down; it is drawn at the copy's full size, scaled. Form "T808" holds
// sixteen copies on an 11 x 17 sheet: its eight positions, and the same eight again
// 8.5 inches higher.

#include <QRect>
#include <QString>
#include <vector>

#include "draw/units.h"
#include "printrun/placement.h"

namespace designers::tickets {

// Copies on a sheet of form `form`: 16 on "T808", else the form's copies per sheet
// (outside 1..10: 1).
int ticketsPerSheet(const QString& form, double nsub);

// The rectangles of the `perSheet` slots, device pixels, y downward from the top of a
// printable area `vertres` high. Horizontal measures and the horizontal shift are taken
// at the horizontal resolution, vertical ones at the vertical.
std::vector<QRect> shiftedSlots(const printing::SlotForm& form, int perSheet, const printing::PrintAdjustment& adj,
                                draw::Dpi dpi, int vertres);

}  // namespace designers::tickets
