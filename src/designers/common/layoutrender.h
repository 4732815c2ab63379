#pragma once
// The one drawing of a layout: every used slot, in paint order, onto any painter - the
// canvas, the frame pictures beneath themselves, each recorded copy. An object kind with a
// draw function draws from its slot alone (descriptor and text), so what prints is what is
// stored; the kinds without one yet are drawn by their canvas object.

#include <QRect>
#include <functional>
#include <map>

#include "designers/common/copycontext.h"
#include "layouts/slots.h"

class QPainter;

namespace designers {

// Draws one slot into one copy, inside `box` (canvas pixels, top-left origin).
using ObjectDraw = std::function<void(QPainter&, const layouts::Slot&, const QRect& box, const CopyContext&)>;
using ObjectDraws = std::map<char, ObjectDraw>;

// The box of a slot's object on a canvas `height` pixels tall, as the canvas places it.
QRect slotBox(const layouts::Descriptor& d, int canvasHeight);

// Draws `layout` in paint order (pictures by layer, rotatable texts and calendars, numbers,
// rich texts, the kind's own; then kinds no order knows). Only slots `include` takes are
// drawn: by their kind's draw function when `draws` has one, else by `drawObject`.
void renderLayout(QPainter& dc, const layouts::LayoutSlots& layout, const ObjectDraws& draws, int canvasHeight,
                  const CopyContext& copy, const std::function<bool(int)>& include,
                  const std::function<void(int)>& drawObject);

// The draw functions of the object kinds every designer holds, by kind letter.
ObjectDraws standardDraws();

// The rotatable text ("D"): its text in its font, turned and aligned as its descriptor says.
void drawTurnedTextSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, const CopyContext&);

}  // namespace designers
