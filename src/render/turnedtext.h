#pragma once
// Drawing a turned text field: the one routine behind the rotatable text object,
// the number objects, the designers' preview and the printed layout.
//
// Rotation "R" reads downward with the glyph tops toward the field's right edge,
// "L" reads upward with the tops toward the left edge, "C" is unturned. Each line
// is drawn trimmed of its surrounding blanks; lines stack away from the first, one
// line height apart (to the left for "R", to the right for "L", downward for "C").
// Alignment "L" puts a line's start at the field's start end, "R" its end at the
// far end, anything else centres it.

#include <QRect>
#include <QString>
#include <QStringList>

#include "render/textinsets.h"
#include "render/turnedtextstyle.h"

class QPainter;

namespace canvas {

// The lines of a stored text: split at CR LF (a lone LF or CR also ends a line);
// a line longer than `width` characters continues on the next, broken after the
// last blank within the width, or at the width when it has none.
QStringList memoLines(const QString& text, int width = 254);

// Draws `text` into `field` (painter coordinates, y down) in the style's font and
// colour. The font's point size is read at `dpi` and scaled by `zoom`. The painter's
// state is restored afterwards.
void drawTurnedText(QPainter& painter, const QRect& field, const TurnedTextStyle& style, const QString& text,
                    const TextInsets& insets, int dpi, double zoom = 1.0);

// The font turn, in tenths of a degree, for a rotation letter: 2700 for "R", 900
// for "L", 0 otherwise.
int escapementOf(QChar rotation);

}  // namespace canvas
