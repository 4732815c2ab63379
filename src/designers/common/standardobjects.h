#pragma once
// The object kinds every designer holds: rotatable texts ("D"), rich-text blocks
// ("R") and pictures and frame pictures ("I"). The designer registers them as it
// registers a kind's own.

#include <functional>
#include <memory>

#include "designers/common/slotcontrol.h"

namespace richedit {
class RICHEDIT20;
}

namespace designers {

class DESIGNER;

// Makes the rich-text block of a slot: a rich-edit control, child of `canvas`, with
// the control id given. One place decides which class the blocks are.
using RichBlockFactory = std::function<richedit::RICHEDIT20*(QWidget* canvas, DESIGNER* owner, int id)>;
RichBlockFactory& richBlockFactory();

std::unique_ptr<SlotControl> makeTurnedText(DESIGNER& designer, const layouts::Descriptor& d, int slot);
std::unique_ptr<SlotControl> makeRichBlock(DESIGNER& designer, const layouts::Descriptor& d, int slot);
std::unique_ptr<SlotControl> makePicture(DESIGNER& designer, const layouts::Descriptor& d, int slot);

// The file a picture control shows; empty for any other control.
bool isPictureControl(const QWidget* w);
QString pictureFile(const QWidget* w);

}  // namespace designers
