// A wallet calendar of twelve months.

#include "designers/calendars/calendars.h"

#include <QPainter>

#include "shell/previewkit.h"

namespace designers {

// Draws a fixed picture; nothing in it depends on the current date.
void drawCalendarsPreview(QPainter& p, QSize s) {
  using namespace shell::preview;
  // The card is inset 10 pixels at the left and top, and 11 at the right and bottom.
  const QRectF card(10, 10, s.width() - 21, s.height() - 21);
  paper(p, card, Qt::white, 8);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawRoundedRect(QRectF(card.left(), card.top(), card.width(), 30), 8, 8);
  // This plain strip covers the header's lower rounded corners, so only the top corners stay
  // round.
  p.drawRect(QRectF(card.left(), card.top() + 15, card.width(), 15));
  text(p, QRectF(card.left(), card.top(), card.width(), 30), QStringLiteral("2027"), 20, Qt::white, true);
  static const char* months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Months sit in 4 columns and 3 rows, after 20 pixels of side margin and 44 for the header.
  const double mw = (card.width() - 20) / 4, mh = (card.height() - 44) / 3;
  for (int m = 0; m < 12; ++m) {
    // Month m goes in column m % 4 and row m / 4; for example, month 5 is at column 1, row 1.
    const QRectF r(card.left() + 10 + (m % 4) * mw, card.top() + 38 + (m / 4) * mh, mw - 8, mh - 6);
    text(p, QRectF(r.left(), r.top(), r.width(), 13), QString::fromLatin1(months[m]), 11, kInk, true);
    const double cw = r.width() / 7, ch = (r.height() - 16) / 6;
    const int first = (m * 3 + 5) % 7;  // a plausible start day, varied by month
    // Month indices 3, 5, 8 and 10 have 30 days; index 1 has 28.
    const int days = m == 1 ? 28 : (m == 3 || m == 5 || m == 8 || m == 10) ? 30 : 31;
    for (int d = 0; d < days; ++d) {
      const int cellIndex = first + d;
      const QPointF c(r.left() + (cellIndex % 7 + 0.5) * cw, r.top() + 16 + (cellIndex / 7 + 0.5) * ch);
      const bool marked = (m == 6 && d == 3) || (m == 11 && d == 24) || (m == 0 && d == 0);
      p.setPen(Qt::NoPen);
      // Marked days are larger red dots; first-column cells get a pinkish dot.
      p.setBrush(marked ? kRed : (cellIndex % 7 == 0 ? QColor(196, 120, 120) : kLine));
      const double rad = marked ? 2.6 : 1.5;
      p.drawEllipse(c, rad, rad);
    }
  }
}

}  // namespace designers
