/*
 * Works out where a number's text goes in its field and draws it there. drawNumberText takes the
 * turn and alignment from the descriptor, sets the turned font, and measures the text. It then
 * asks numberAnchor for the reference point, moves and turns the painter to that point, and draws
 * the text at the origin.
 */
#include "designers/tickets/print/numberfield.h"

#include <QPainter>

#include "render/textfonts.h"

namespace designers::tickets {

QPoint numberAnchor(NumberTarget target, QChar rotation, QChar alignment, const QRect& field, int w, int ntopy) {
  const int X = field.x(), Y = field.y(), W = field.width(), H = field.height();
  const bool left = alignment == QLatin1Char('L'), right = alignment == QLatin1Char('R');
  if (target == NumberTarget::Print) {
    if (rotation == QLatin1Char('R'))
      return {X + W - 3, left ? ntopy - (Y + H) : right ? ntopy - (Y + w) : ntopy - (Y + H / 2 + w / 2)};
    if (rotation == QLatin1Char('L'))
      return {X + 3, left ? ntopy - Y : right ? ntopy - (Y + H - w) : ntopy - (Y + H / 2 - w / 2)};
    // Example, unturned and left-aligned: X 10, Y 20, H 30 on a canvas 500 high give (13, 450).
    return {left ? X + 3 : right ? X + W - 3 - w : X + 1 + W / 2 - w / 2, ntopy - (Y + H)};
  }
  // Preview: the same places measured on the canvas, y upward, then turned over.
  QPoint up;
  if (rotation == QLatin1Char('R'))
    up = {X + W - 3, left ? Y + H - 3 : right ? Y + w : Y + H / 2 + w / 2};
  else if (rotation == QLatin1Char('L'))
    up = {X + 3, left ? Y + 3 : right ? Y + H - 3 - w : Y + H / 2 - w / 2};
  else
    up = {left ? X + 3 : right ? X + W - 3 - w : X + 1 + W / 2 - w / 2, Y + H - 4};
  return {up.x(), ntopy - up.y()};
}

void drawNumberText(QPainter& dc, const layouts::Descriptor& d, const QRect& field, int ntopy, const QString& text,
                    NumberTarget target) {
  // Empty text draws nothing, for example Roman figures outside 1..3999.
  if (text.isEmpty()) return;
  const char r = d.at(73);
  const QChar rotation = r == 'R' || r == 'L' ? QLatin1Char(r) : QLatin1Char('C');
  // The alignment is passed on unchecked, and numberAnchor centres anything but "L" or "R".
  const QChar alignment = QLatin1Char(d.at(72));
  // Tenths of a degree counter-clockwise in a y-downward context: "R" reads downward.
  const int escapement = rotation == QLatin1Char('R') ? 2700 : rotation == QLatin1Char('L') ? 900 : 0;
  const canvas::TurnedFont font = canvas::ROTFONT(d.font(), escapement, dc.device());
  // save and restore keep the font, pen and transform from carrying over into later drawing on dc.
  dc.save();
  dc.setFont(font.font);
  dc.setPen(d.font().colour());
  dc.setBackgroundMode(Qt::TransparentMode);
  // The width is measured with the turned font already set, so the anchor uses the length the text
  // will have.
  const int w = canvas::GETTXLEN(&dc, text);
  const QPoint at = numberAnchor(target, rotation, alignment, field, w, ntopy);
  dc.translate(at);
  canvas::turnPainter(dc, font.escapement);
  canvas::drawTextAt(dc, QPointF(0, canvas::textAscent(&dc)), text);
  dc.restore();
}

}  // namespace designers::tickets
