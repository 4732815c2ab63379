#pragma once
// The object kinds every designer holds: rotatable texts ("D"), rich-text blocks
// ("R") and pictures and frame pictures ("I"). The designer registers them as it
// registers a kind's own.

#include <QMetaObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "designers/common/slotcontrol.h"
#include "designers/common/richblockobject.h"

class QTextDocument;

namespace canvas {
class MULTIRICH;
class TurnedTextControl;
}
namespace richedit {
class RICHEDIT20;
}

namespace designers {

class Designer;

// Makes the rich-text block of a slot: a rich-edit control, child of `canvas`, with
// the control id given. One place decides which class the blocks are.
using RichBlockFactory = std::function<canvas::MULTIRICH*(QWidget* canvas, Designer* owner, int id)>;
RichBlockFactory& richBlockFactory();

std::unique_ptr<SlotControl> makeTurnedText(Designer& designer, const layouts::Descriptor& d, int slot);
std::unique_ptr<SlotControl> makeRichBlock(Designer& designer, const layouts::Descriptor& d, int slot);
// The control of a rich-text block in slot `slot`, placed, hidden and watched; none for a
// blank descriptor.
canvas::MULTIRICH* placeRichBlock(Designer& designer, const layouts::Descriptor& d, int slot);
std::unique_ptr<SlotControl> makePicture(Designer& designer, const layouts::Descriptor& d, int slot);

// A rotatable text styled as descriptor `d` says: font, turn, alignment.
void styleTurnedText(canvas::TurnedTextControl& c, const layouts::Descriptor& d);

}  // namespace designers
