// An addressed envelope with its stamp.

#include "designers/envelopes/envelopes.h"

#include <QPainter>

#include "shell/previewkit.h"

namespace designers {

void drawEnvelopesPreview(QPainter& p, QSize s) {
  using namespace shell::preview;
  // The envelope is inset from the preview: 8 left and 10 top, 10 right and 12 bottom, so at 327 x
  // 165 it is 309 x 143.
  const QRectF r(8, 10, s.width() - 18, s.height() - 22);
  paper(p, r, QColor(252, 250, 243));
  // The flap seen through the paper.
  p.setPen(QPen(QColor(225, 220, 205), 1));
  // Both flap lines meet at the centre, 45 percent of the way down.
  p.drawLine(r.topLeft(), QPointF(r.center().x(), r.top() + r.height() * 0.45));
  p.drawLine(r.topRight(), QPointF(r.center().x(), r.top() + r.height() * 0.45));
  // Return address, stamp, recipient.
  text(p, QRectF(r.left() + 10, r.top() + 8, 120, 12), QStringLiteral("Ann Lee"), 10, kInk, true,
       Qt::AlignLeft | Qt::AlignVCenter);
  textLines(p, QRectF(r.left() + 10, r.top() + 26, 80, 20), 2, 9, false);
  // The stamp is 36 x 42, 10 in from the right edge and 8 down.
  const QRectF stamp(r.right() - 46, r.top() + 8, 36, 42);
  p.setPen(QPen(kRed, 1.5, Qt::DotLine));
  p.setBrush(QColor(250, 226, 220));
  p.drawRect(stamp);
  star(p, stamp.center(), 11, kRed);
  text(p, QRectF(r.left() + r.width() * 0.38, r.top() + r.height() * 0.52, 170, 14), QStringLiteral("Mr. Tom Baker"), 12,
       kInk, true, Qt::AlignLeft | Qt::AlignVCenter);
  // The recipient's two lines start 24 below the name, from 38 percent across.
  textLines(p, QRectF(r.left() + r.width() * 0.38, r.top() + r.height() * 0.52 + 24, 120, 24), 2, 11, false);
}

}  // namespace designers
