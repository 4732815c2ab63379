#pragma once
// Drawing one bingo card: border, grid, header row and the 25 cells of a board.
//
// The card has its own fixed geometry: five columns and six rows of 65-unit cells in a
// 326 x 392 frame (one unit is one pixel of a 96-dpi display). The frame is stretched to
// whatever rectangle the card is drawn into, so the card keeps its proportions inside
// the object's box on the screen, in a recording and on paper alike.

#include <QRect>
#include <QRectF>

#include "bingo/bingocard.h"
#include "bingo/bingoentry.h"

class QPainter;

namespace bingo {

namespace card {
inline constexpr int Cell = 65;            // grid pitch
inline constexpr int FrameWidth = 326;     // frame, in card units
inline constexpr int FrameHeight = 392;
inline constexpr int OriginY = 390;        // six rows of 65: card y up = OriginY - frame y down
inline constexpr double K = 13.0 / 15.0;   // design units to card units
inline constexpr double FontZoom = 0.5 * K;
}  // namespace card

// Draws the card into `target` (in the painter's current coordinates, y downward): the
// card's frame is stretched to the rectangle. Texts are centred in their cells in the
// card's fonts and colours (the set's own fonts are not used) and drawn over pictures.
// Pictures come from the image library folder; a missing file draws nothing. The
// painter's state is left as it was.
void DRAWCARD(QPainter& painter, const QRectF& target, const CardContent& content);

// In place of a card whose set cannot be read: the card's outline with `note` inside, so
// the design never shows cards that look finished but have no numbers.
void DRAWCARDNOTE(QPainter& painter, const QRectF& target, const QString& note);

// The one picture of a cell, in card units y downward: X, Y, width and height of the
// image descriptor (characters 52-71, 1/150 of a cell) placed from the cell's bottom-left
// corner (column c, row index v 0..5 from the bottom). Empty for a blank descriptor.
QRect imageRect(const QString& imageDescriptor, int column, int rowIndex);

}  // namespace bingo
