#pragma once
// The one drawing of a layout: every used slot, in paint order, onto any painter - the
// canvas, the frame pictures beneath themselves, each recorded copy. Each object kind draws
// from its slot alone (descriptor and text) and what its layout holds for it, through the
// draw function registered for its kind letter, so what prints is what is stored and no
// window is needed to print it.

#include <QList>
#include <QRect>
#include <functional>
#include <map>
#include <vector>
#include <QString>

#include "render/copycontext.h"
#include "layouts/layoutslots.h"
#include "render/layoutdrawing.h"

class QPainter;

namespace bingo {
class BingoSet;
}

namespace designers {

// Draws one slot into one copy, inside `box` (canvas pixels, top-left origin).
using ObjectDraw = std::function<void(QPainter&, const layouts::Slot&, const QRect& box, const CopyContext&)>;
using ObjectDraws = std::map<char, ObjectDraw>;

// Makes a kind letter's draw function for the objects of one layout.
using DrawMaker = std::function<ObjectDraw(const LayoutDrawing&)>;

// The maker of a draw function that needs nothing of its layout.
DrawMaker layoutFree(ObjectDraw draw);

// The one registry of draw functions, by kind letter. Texts, rich texts and pictures draw
// alike in every kind; every kind registers, under its designer class, the letters it draws
// its own way (an object kind of its own, or a letter drawn otherwise), in place of those it
// registered before: none for a kind that draws every letter as every kind does.
void registerKindDraws(const QString& kind, std::map<char, DrawMaker> draws);
// The letters kind `kind` registered its own draw functions for, in order.
QList<char> ownDrawLetters(const QString& kind);
// The draw functions of the objects kind `kind` holds, for `layout`: exactly the letters
// it draws, so that slots of any other letter stay undrawn, as its canvas leaves them. A
// kind that never registered is a fault of the program, said on the error output: its
// objects would be drawn without its own draw functions.
ObjectDraws objectDraws(const QString& kind, const LayoutDrawing& layout);

// The box of a slot's object on a canvas `height` pixels tall, as the canvas places it.
QRect slotBox(const layouts::Descriptor& d, int canvasHeight);

// The used slots of `layout` in the order they are drawn, later on top: pictures by layer,
// rotatable texts and calendars, numbers, rich texts, the kind's own; then kinds no order
// knows. The canvas stacks its objects by it, so the screen lies as the paper does.
std::vector<int> drawingOrder(const layouts::LayoutSlots& layout);

// Draws `layout` in drawingOrder. Only slots `include` takes are
// drawn: by their kind's draw function when `draws` has one, else by `drawObject`.
void renderLayout(QPainter& dc, const layouts::LayoutSlots& layout, const ObjectDraws& draws, int canvasHeight,
                  const CopyContext& copy, const std::function<bool(int)>& include,
                  const std::function<void(int)>& drawObject);

// The draw functions of the object kinds every designer holds, by kind letter.
ObjectDraws standardDraws();

// The rotatable text ("D"): its text in its font, turned and aligned as its descriptor says.
void drawTurnedTextSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, const CopyContext&);

}  // namespace designers
