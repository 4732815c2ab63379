// Two door hangers with their slits.

#include "designers/hangers/hangers.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include "shell/previewkit.h"

namespace designers {

namespace {

// Draws one hanger card in r: a rounded rectangle with a round hole 30 units below its top and a
// slit cut through to its left edge, a shadow offset by 3, an accent band tall enough for one
// 20-unit row per word plus 10, the words in white on it, and filler lines below the band.
void hangerPicture(QPainter& p, const QRectF& r, const QColor& accent, const QStringList& words) {
  using namespace shell::preview;
  const QPointF hole(r.center().x(), r.top() + 30);
  QPainterPath shape;
  shape.addRoundedRect(r, 6, 6);
  QPainterPath cut;
  cut.addEllipse(hole, 17, 17);
  // The slit from the hole to the side, so the hanger slips over a handle.
  cut.addRect(QRectF(r.left() - 2, hole.y() - 2, hole.x() - r.left(), 4));
  // The card is the shape minus the hole and slit, so the shadow and the outline both show the
  // cut.
  const QPainterPath card = shape.subtracted(cut);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 40));
  p.drawPath(card.translated(3, 3));
  p.setBrush(Qt::white);
  p.setPen(QPen(kInk, 1.2));
  p.drawPath(card);
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  p.drawRect(QRectF(r.left() + 1, r.top() + 62, r.width() - 2, 20 * words.size() + 10));
  for (int i = 0; i < words.size(); ++i)
    text(p, QRectF(r.left(), r.top() + 67 + i * 20, r.width(), 20), words[i], 13, Qt::white, true);
  textLines(p, QRectF(r.left() + 12, r.top() + 82 + 20 * words.size(), r.width() - 24, 60), 5, 10);
}

}  // namespace

void drawHangersPreview(QPainter& p, QSize s) {
  using namespace shell::preview;
  // Both hangers are 84 wide and 20 shorter than the preview: the first stands 20 from the left
  // edge, the second 20 from the right edge.
  const double h = s.height() - 20, w = 84;
  hangerPicture(p, QRectF(20, 10, w, h), kRed, {QStringLiteral("PLEASE"), QStringLiteral("DO NOT"), QStringLiteral("DISTURB")});
  hangerPicture(p, QRectF(s.width() - w - 20, 10, w, h), kGreen, {QStringLiteral("MAKE UP"), QStringLiteral("ROOM")});
}

}  // namespace designers
