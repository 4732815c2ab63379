// A post card's picture side and its address side.

#include "designers/postcards/postcards.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "shell/previewkit.h"

namespace designers {

// The picture draws two cards side by side with one gap on each side and between them, all centred
// vertically. Example: a width of 400 gives w = (400 - 48) / 2 = 176 and a height of about 136.
void drawPostcardsPreview(QPainter& p, QSize s) {
  using namespace shell::preview;
  const double gap = 16, w = (s.width() - 3 * gap) / 2, h = w / 1.294;
  const double top = (s.height() - h) / 2;
  // Front: a picture with a greeting.
  const QRectF front(gap, top, w, h);
  paper(p, front);
  // The picture sits 8 pixels inside the card, so the paper shows as a frame around it.
  const QRectF pic = front.adjusted(8, 8, -8, -8);
  QLinearGradient sky(pic.topLeft(), pic.bottomLeft());
  sky.setColorAt(0, QColor(120, 180, 230));
  sky.setColorAt(1, QColor(210, 235, 250));
  p.fillRect(pic, sky);
  // The sun and the hills are drawn with no outline. The pen is set again before the divider,
  // because the divider needs one.
  p.setPen(Qt::NoPen);
  p.setBrush(kGold);
  p.drawEllipse(QPointF(pic.right() - 40, pic.top() + 40), 20, 20);
  QPainterPath hills;
  hills.moveTo(pic.left(), pic.bottom() - 50);
  // The curve runs from the left edge to the right edge. Closing the path through both bottom
  // corners fills the ground below it.
  hills.cubicTo(pic.left() + w * 0.3, pic.bottom() - 110, pic.left() + w * 0.5, pic.bottom() - 20, pic.right(),
                pic.bottom() - 70);
  hills.lineTo(pic.bottomRight());
  hills.lineTo(pic.bottomLeft());
  hills.closeSubpath();
  p.setBrush(kGreen);
  p.drawPath(hills);
  // The greeting's box leaves 60 pixels free at the right, so the text stays clear of the sun.
  text(p, QRectF(pic.left(), pic.top() + 10, pic.width() - 60, 40), QStringLiteral("Greetings!"), 26, Qt::white, true);
  // Back: message, divider, stamp and address.
  const QRectF back(2 * gap + w, top, w, h);
  paper(p, back);
  // The divider sits at 52% of the back's width. The message lines fill the part left of it, and
  // the address lines fill the part right of it.
  const double mid = back.left() + w * 0.52;
  p.setPen(QPen(kLine, 1));
  p.drawLine(QPointF(mid, back.top() + 14), QPointF(mid, back.bottom() - 14));
  textLines(p, QRectF(back.left() + 14, back.top() + 26, mid - back.left() - 28, h - 50), 9, 15);
  const QRectF stamp(back.right() - 46, back.top() + 10, 34, 40);
  // The stamp has its own dotted red pen. The solid line pen is restored afterwards for the
  // address lines.
  p.setPen(QPen(kRed, 1.5, Qt::DotLine));
  p.setBrush(QColor(250, 226, 220));
  p.drawRect(stamp);
  star(p, stamp.center(), 10, kRed);
  p.setPen(QPen(kLine, 1));
  for (int i = 0; i < 4; ++i) {
    // Four address lines start at half height and are 20 pixels apart.
    const double y = back.top() + h * 0.5 + i * 20;
    p.drawLine(QPointF(mid + 12, y), QPointF(back.right() - 14, y));
  }
}

}  // namespace designers
