/*
 * Draws the ordinary button frame, then a small black arrow and a white-and-dark separator in the
 * right zone. Both move one pixel left when the button is focused, and the arrow one pixel down
 * when it is pressed.
 */
#include "utilities/gui/zeldropdownbitmapbutton.h"

#include <QPainter>

namespace utilities {

void ZELDROPDOWNBITMAPBUTTON::DRAWCONTROL(QPainter& dc) {
  ZELBITMAPBUTTON::DRAWCONTROL(dc);
  int right = width(), left = right - 11;
  if (focused()) {
    --left;
    --right;
  }
  // Example: height 24, not pressed, gives top 12 - 2 = 10, so the arrow rows are 10, 11 and 12,
  // with widths 11-6 = 5, 3 and 1.
  const int top = (height() >> 1) - 2 + (pressed() ? 1 : 0);
  dc.save();
  // A downward triangle 5, 3 and 1 pixels wide.
  dc.fillRect(left, top, right - 6 - left, 1, Qt::black);
  dc.fillRect(left + 1, top + 1, right - 8 - left, 1, Qt::black);
  dc.fillRect(left + 2, top + 2, right - 10 - left, 1, Qt::black);
  const int edge = width() - (focused() ? 1 : 0);
  dc.setPen(Qt::white);
  dc.drawLine(edge - 14, 4, edge - 14, height() - 5);
  dc.setPen(palette().color(QPalette::Dark));
  dc.drawLine(edge - 15, 4, edge - 15, height() - 5);
  dc.restore();
}

}  // namespace utilities
