#pragma once
// How a number field ("N") draws from its slot: the sample of its numbering on the screen,
// each printed copy's number on paper.

#include <QRect>

#include "designers/tickets/print/numberrun.h"
#include "layouts/slot.h"
#include "render/copycontext.h"
#include "render/layoutrender.h"

class QPainter;

namespace designers {

// A number field ("N") from its slot, in `box` on a canvas `canvasHeight` tall: the sample of
// its numbering on the screen, the copy's number by `run` on paper.
void drawNumberSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, int canvasHeight,
                    const CopyContext& copy, const tickets::NumberRun& run);
// The same, the copy's number written as its run's numbering says; a copy without one prints
// no number.
void drawNumberSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, int canvasHeight,
                    const CopyContext& copy);
// The number fields' draw function, as the ticket kind registers it.
DrawMaker numberFieldDraw();

}  // namespace designers
