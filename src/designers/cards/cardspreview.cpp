// Two business cards, one plain, one printed.

#include "designers/cards/cards.h"

#include <QPainter>

#include "shell/previewkit.h"

namespace designers {

namespace {

// Each card gets a bottom accent band inset 1 pixel and a 34-pixel circle.
void businessCardPicture(QPainter& p, const QRectF& r, const QColor& accent, bool detailed) {
  using namespace shell::preview;
  paper(p, r, Qt::white, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  p.drawRect(QRectF(r.left() + 1, r.bottom() - 12, r.width() - 2, 11));
  p.drawEllipse(QRectF(r.left() + 14, r.top() + 16, 34, 34));
  // A plain card ends here; a detailed one adds a name, a subtitle and three text lines.
  if (!detailed) return;
  text(p, QRectF(r.left() + 58, r.top() + 14, r.width() - 66, 18), QStringLiteral("Jane Smith"), 15, kInk, true,
       Qt::AlignLeft | Qt::AlignVCenter);
  text(p, QRectF(r.left() + 58, r.top() + 33, r.width() - 66, 14), QStringLiteral("Printing & Design"), 10, accent,
       false, Qt::AlignLeft | Qt::AlignVCenter);
  textLines(p, QRectF(r.left() + 14, r.top() + 66, r.width() - 70, 30), 3, 9, false);
}

}  // namespace

void drawCardsPreview(QPainter& p, QSize s) {
  using namespace shell::preview;
  // Two 196 x 112 cards sit 16 pixels in from opposite corners. At 324 x 231, the second card
  // starts at (112, 103).
  const double w = 196, h = 112;
  businessCardPicture(p, QRectF(16, 16, w, h), kGreen, false);
  businessCardPicture(p, QRectF(s.width() - w - 16, s.height() - h - 16, w, h), kBlue, true);
}

}  // namespace designers
