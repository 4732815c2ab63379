#pragma once
// The picture object ("I") drawn from its slot alone: the file its text names, stretched or
// fitted, turned and, for a frame picture, with the key colour left see-through, as the
// canvas shows it and every copy prints it.

#include <QRect>

#include "render/copycontext.h"
#include "layouts/layoutslots.h"

class QPainter;

namespace designers {

// A picture of the background layer is combined into what lies beneath (AND); a frame
// picture goes over it with its key colour left out; any other is drawn as loaded.
// A name found nowhere draws nothing.
void drawPictureSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, const CopyContext&);

}  // namespace designers
