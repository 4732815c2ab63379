// Four raffle tickets with their stubs; a stack of numbered pages.

#include "designers/tickets/tickets.h"

#include <QPainter>

#include "shell/previewkit.h"

namespace designers {

namespace {

void ticketPicture(QPainter& p, const QRectF& r, int number) {
  using namespace shell::preview;
  paper(p, r, QColor(255, 250, 232), 3);
  // The stub takes the left 34% of the ticket; the dashed divider and both the stub and body
  // rectangles are laid out from stubW.
  const double stubW = r.width() * 0.34;
  p.setPen(QPen(kInk, 1, Qt::DashLine));
  p.drawLine(QPointF(r.left() + stubW, r.top() + 3), QPointF(r.left() + stubW, r.bottom() - 3));
  // The number is zero-padded to four digits, so 7 becomes "No. 0007"; the same string is drawn on
  // the stub and on the ticket.
  const QString no = QStringLiteral("No. %1").arg(number, 4, 10, QLatin1Char('0'));
  // Stub: its number and lines for the buyer's name and telephone.
  text(p, QRectF(r.left() + 4, r.top() + 4, stubW - 8, 14), no, 10, kRed, true);
  textLines(p, QRectF(r.left() + 8, r.top() + 32, stubW - 16, r.height() - 40), 4, 13, false);
  // Ticket: title, prize and number.
  const QRectF body(r.left() + stubW + 6, r.top() + 4, r.width() - stubW - 12, r.height() - 8);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawRect(QRectF(body.left(), body.top() + 2, body.width(), 22));
  text(p, QRectF(body.left(), body.top() + 2, body.width(), 22), QStringLiteral("RAFFLE"), 16, Qt::white, true);
  text(p, QRectF(body.left(), body.top() + 28, body.width(), 16), QStringLiteral("Grand Prize Drawing"), 11, kInk);
  textLines(p, QRectF(body.left() + 10, body.top() + 54, body.width() - 20, 20), 2, 9);
  text(p, QRectF(body.left(), body.bottom() - 16, body.width(), 16), no, 11, kRed, true, Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

void drawTicketsPreview(QPainter& p, QSize s) {
  using namespace shell::preview;
  const double gap = 10;
  // Three gaps (left, middle, right) are taken out before halving: a 330 by 250 area gives tickets
  // 150 by 110.
  const double w = (s.width() - 3 * gap) / 2, h = (s.height() - 3 * gap) / 2;
  int n = 1;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) ticketPicture(p, QRectF(gap + c * (w + gap), gap + r * (h + gap), w, h), n++);
}

void drawPageNumbersPreview(QPainter& p, QSize s) {
  using namespace shell::preview;
  const double w = 150, h = 200;
  for (int i = 0; i < 3; ++i) {
    // Each page sits 26 right and 20 down from the one before and is painted after it, so it
    // covers part of that page.
    const QRectF r(20 + i * 26, 16 + i * 20, w, h);
    paper(p, r);
    textLines(p, QRectF(r.left() + 16, r.top() + 38, w - 32, h - 80), 12, 10);
    p.setPen(QPen(kLine, 1));
    p.drawLine(QPointF(r.left() + 16, r.bottom() - 28), QPointF(r.right() - 16, r.bottom() - 28));
    text(p, QRectF(r.left(), r.bottom() - 26, w, 20), QStringLiteral("- %1 -").arg(i + 1), 13, kRed, true);
    // The corner number runs 0101, 0102, 0103, while the footer reads - 1 - to - 3 -.
    text(p, QRectF(r.left() + 10, r.top() + 8, w - 20, 18), QStringLiteral("%1").arg(i + 101, 4, 10, QLatin1Char('0')),
         11, kBlue, true, Qt::AlignRight | Qt::AlignVCenter);
  }
  (void)s;
}

}  // namespace designers
