#pragma once
// The rich-text blocks ("R") drawn from their slot alone: the slot's text (RTF or plain)
// read into a document and laid out in the slot's box, as the block shows it on the canvas.

#include <QRect>

#include "render/copycontext.h"
#include "layouts/layoutslots.h"

class QPainter;

namespace designers {

// A block of a designer without merge printing: an empty block draws nothing.
void drawRichBlockSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, const CopyContext& copy);

// A block of a merge designer: its tokens replaced by the copy's address, an address
// block's blank lines closed; an empty block still shows its background.
void drawMergeBlockSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, const CopyContext& copy);

}  // namespace designers
