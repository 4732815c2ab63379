#pragma once
// Drawing a ticket number field's text: the sample in Preview Mode and the number in
// each printed copy. The text's reference point is the top-left corner of its cell in
// its own direction; a turned number runs along the field's height 3 pixels inside the
// edge its glyph tops face, an unturned one hangs from the field's top edge.

#include <QPoint>
#include <QRect>
#include <QString>

#include "layouts/descriptor.h"

class QPainter;

namespace designers::tickets {

enum class NumberTarget { Preview, Print };

// The reference point, in device coordinates (y downward from the canvas top), of a
// text `textWidth` pixels long in a field whose box is `field` (canvas pixels, x and y
// of its bottom-left corner, y upward) on a canvas `ntopy` high. `rotation` "R" reads
// downward, "L" upward, anything else unturned; `alignment` "L", "R", else centred.
QPoint numberAnchor(NumberTarget target, QChar rotation, QChar alignment, const QRect& field, int textWidth,
                    int ntopy);

// Draws `text` for number field descriptor `d` at `field` (canvas pixels, y upward) onto
// `dc` (canvas pixels, y downward) in the field's font, colour, turn and alignment.
void drawNumberText(QPainter& dc, const layouts::Descriptor& d, const QRect& field, int ntopy, const QString& text,
                    NumberTarget target);

}  // namespace designers::tickets
