#pragma once
// Where the copies of a design go on a printed sheet: the N-up slots of a form, moved
// and scaled by the print adjustment.

#include <QRect>
#include <vector>

#include "draw/units.h"
#include "printrun/printadjustment.h"
#include "printrun/slotform.h"

namespace printing {

// The one copies-per-sheet value that both the sheet count and the placement use: NSUB
// when it is a whole number from 1 to 10, else 1.
int copiesPerSheet(double nsub);
// Sheets for `copies` copies: copies / copies per sheet, rounded up; 0 for none.
int sheetsFor(int copies, int perSheet);

// Scale 1 + NSADJ/100 when 0 < |NSADJ| <= 20, shifts NHADJ/32 and NVADJ/32 inch when
// 0 < |value| <= shiftLimit (64 for designs, 32 for merge printing); else none.
PrintAdjustment adjustmentOf(int nsadj, int nhadj, int nvadj, int shiftLimit = 64);

// The slot rectangles of a sheet in device pixels (y downward from the top of the
// printable area of height `vertres`), by the inset rule: copy i's bottom-left corner at
// (X_i + h, Y_i + v), each truncated separately, horizontal measures at the horizontal
// resolution and vertical ones at the vertical; the copy is half an inch narrower and
// lower than the form's copy, and then scaled about its bottom-left corner.
std::vector<QRect> insetSlots(const SlotForm& form, const PrintAdjustment& adj, draw::Dpi dpi, int vertres);

// The slot rectangles by the shifted rule: copy i's bottom-left corner at X_i + h - 1/4 inch
// and Y_i + v - 1/4 inch, each term truncated on its own; width SUBW and height SUBH, scaled
// about that corner. Horizontal measures use the horizontal resolution, vertical ones the
// vertical.
std::vector<QRect> shiftedSlots(const SlotForm& form, const PrintAdjustment& adj, draw::Dpi dpi, int vertres);
// One slot of the shifted rule, for a copy whose form position is (`x`, `y`) inches.
QRect shiftedSlot(double x, double y, const SlotForm& form, const PrintAdjustment& adj, draw::Dpi dpi, int vertres);

}  // namespace printing
