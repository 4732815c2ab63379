/*
 * Draws a number field for one copy. On screen it draws the numbering's sample, and on paper the
 * copy's number in the field's font, turn and alignment. Both drawNumberSlot overloads go through
 * drawNumber and differ only in how a number becomes text: through an explicit NumberRun, or
 * through the copy's own numbering. numberFieldDraw wraps the second overload as the layout's draw
 * function, capturing the canvas height.
 */
#include "designers/tickets/print/numberdraw.h"

#include <QPainter>
#include <functional>

#include "designers/tickets/print/numberfield.h"
#include "designers/tickets/print/numberstyle.h"
#include "designers/tickets/print/numbertext.h"
#include "render/canvasframe.h"

namespace designers {

namespace {
void drawNumber(QPainter& dc, const layouts::Slot& slot, const QRect& box, int canvasHeight, const CopyContext& copy,
                const std::function<QString(int)>& textOf) {
  const layouts::Descriptor& d = slot.descriptor;
  const tickets::NumberStyle style{d.roman(), d.randomOrder()};
  // The slot's box is mapped to canvas coordinates by a frame of this height before the anchor is
  // worked out.
  const QRect field = canvas::CanvasFrame(canvasHeight).toCanvas(box);
  // On screen the sample is drawn whatever number the copy carries.
  if (copy.onScreen()) {
    tickets::drawNumberText(dc, d, field, canvasHeight, tickets::previewSample(style), tickets::NumberTarget::Preview);
    return;
  }
  // A copy without a number (one that only fills up a sheet) prints none.
  bool ok = false;
  // The copy's number must parse as an integer. An empty or non-numeric text prints nothing.
  const int n = copy.number.toInt(&ok);
  if (!ok || !textOf) return;
  tickets::drawNumberText(dc, d, field, canvasHeight, textOf(n), tickets::NumberTarget::Print);
}
}  // namespace

void drawNumberSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, int canvasHeight,
                    const CopyContext& copy, const tickets::NumberRun& run) {
  const tickets::NumberStyle style{slot.descriptor.roman(), slot.descriptor.randomOrder()};
  // The lambda captures style and run by reference and is only called during this call.
  drawNumber(dc, slot, box, canvasHeight, copy, [&](int n) { return tickets::numberText(n, style, run); });
}

void drawNumberSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, int canvasHeight,
                    const CopyContext& copy) {
  std::function<QString(int)> textOf;
  // Without numbering, textOf stays empty: printed copies get no number, while the screen still
  // shows the sample.
  if (copy.numbering) textOf = [&](int n) { return copy.numbering->numberText(n, slot.descriptor); };
  drawNumber(dc, slot, box, canvasHeight, copy, textOf);
}

DrawMaker numberFieldDraw() {
  return [](const LayoutDrawing& layout) -> ObjectDraw {
    return [height = layout.canvasHeight](QPainter& dc, const layouts::Slot& slot, const QRect& box,
                                          const CopyContext& copy) { drawNumberSlot(dc, slot, box, height, copy); };
  };
}

}  // namespace designers
