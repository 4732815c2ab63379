// Five bookmarks with tassels, bands and motifs.

#include "designers/bookmarks/bookmarks.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "shell/previewkit.h"

namespace designers {

void drawBookmarksPreview(QPainter& p, QSize s) {
  using namespace shell::preview;
  const int count = 5;
  // Five 70-wide strips with six equal gaps; for a 442-wide preview each gap is (442 - 350) / 6,
  // about 15.3.
  const double w = 70, gap = (s.width() - count * w) / (count + 1);
  const QColor bands[count] = {kRed, kBlue, kGreen, kGold, QColor(128, 70, 150)};
  for (int i = 0; i < count; ++i) {
    // Each strip leaves 14 above and 14 below, so a 267-high preview gives strips 239 high.
    const QRectF r(gap + i * (w + gap), 14, w, s.height() - 28);
    paper(p, r, Qt::white, 3);
    // Punched hole with its tassel.
    const QPointF hole(r.center().x(), r.top() + 14);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(233, 239, 246));
    p.drawEllipse(hole, 4, 4);
    p.setPen(QPen(bands[i], 2));
    // The tassel string runs from the hole's top edge up to y 2, leaning 6 to the right on odd
    // strips and 6 to the left on even ones.
    p.drawLine(hole + QPointF(0, -4), QPointF(hole.x() + (i % 2 ? 6 : -6), 2));
    // A band, a motif, a few lines of a quotation.
    p.setPen(Qt::NoPen);
    p.setBrush(bands[i]);
    p.drawRect(QRectF(r.left() + 1, r.top() + 28, r.width() - 2, 30));
    // The motif is centred 96 below the strip's top, clear of the band that spans 28 to 58.
    const QPointF m(r.center().x(), r.top() + 96);
    // The strip's index picks the motif: heart, star, triangle on a stem, rayed disc, then two
    // side-by-side panels for index 4 through the default case.
    switch (i) {
      case 0: {
        QPainterPath heart;
        heart.moveTo(m + QPointF(0, 14));
        heart.cubicTo(m + QPointF(-26, -4), m + QPointF(-10, -22), m + QPointF(0, -8));
        heart.cubicTo(m + QPointF(10, -22), m + QPointF(26, -4), m + QPointF(0, 14));
        p.setBrush(kRed);
        p.drawPath(heart);
        break;
      }
      case 1: star(p, m, 17, kBlue); break;
      case 2:
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({m + QPointF(0, -20), m + QPointF(-16, 10), m + QPointF(16, 10)}));
        p.setBrush(QColor(120, 80, 40));
        p.drawRect(QRectF(m.x() - 3, m.y() + 10, 6, 8));
        break;
      case 3:
        p.setBrush(kGold);
        p.drawEllipse(m, 12, 12);
        p.setPen(QPen(kGold, 2));
        for (int a = 0; a < 8; ++a) {
          // t steps by 45 degrees; each ray runs from radius 16 to 21, clear of the 12-radius
          // disc.
          const double t = a * M_PI / 4;
          p.drawLine(m + QPointF(16 * std::cos(t), 16 * std::sin(t)), m + QPointF(21 * std::cos(t), 21 * std::sin(t)));
        }
        break;
      default:
        p.setBrush(QColor(128, 70, 150));
        p.drawRect(QRectF(m.x() - 17, m.y() - 12, 16, 24));
        p.drawRect(QRectF(m.x() + 1, m.y() - 12, 16, 24));
        break;
    }
    // The text lines fill from 132 below the top to 18 above the bottom, 10 in from each side.
    textLines(p, QRectF(r.left() + 10, r.top() + 132, r.width() - 20, r.height() - 150), 8, 11);
  }
}

}  // namespace designers
