/*
 * Paints the splash in one pass: a vertical gradient, a fan of three rotated sheets crossed by red
 * lines, then the title and two lines of text.
 */
#include "shell/previewart.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace shell {

QImage drawSplash() {
  QImage picture(332, 506, QImage::Format_RGB32);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 506);
  sky.setColorAt(0, QColor(36, 64, 112));
  sky.setColorAt(1, QColor(128, 128, 128));
  p.fillRect(picture.rect(), sky);

  // A fan of stationery: a ticket, a bookmark and a card.
  p.setPen(QPen(QColor(30, 30, 30), 2));
  p.save();
  // Sheets and lines are drawn around (166, 250); the outer save and restore take that origin off
  // again before the text is drawn.
  p.translate(166, 250);
  const struct { qreal angle; QColor fill; QSizeF size; } sheets[] = {
      {-18, QColor(250, 240, 200), {150, 60}},
      {10, QColor(245, 249, 185), {60, 200}},
      {0, QColor(255, 255, 255), {170, 100}},
  };
  for (const auto& s : sheets) {
    p.save();
    p.rotate(s.angle);
    p.setBrush(s.fill);
    p.drawRect(QRectF(QPointF(-s.size.width() / 2, -s.size.height() / 2), s.size));
    p.restore();
  }
  p.setPen(QPen(QColor(180, 40, 40), 3));
  // Lines fall at y -25, -9, 7 and 23, since the next step, 39, passes 25.
  for (int y = -25; y <= 25; y += 16) p.drawLine(-60, y, 60, y);
  p.restore();

  p.setPen(Qt::white);
  QFont title(QStringLiteral("Liberation Serif"), 30, QFont::Bold);
  p.setFont(title);
  p.drawText(QRect(0, 40, 332, 60), Qt::AlignCenter, QStringLiteral("Stationcraft"));
  QFont line(QStringLiteral("Liberation Sans"), 12);
  p.setFont(line);
  p.drawText(QRect(0, 100, 332, 30), Qt::AlignCenter, QStringLiteral("Desktop Publishing"));
  p.drawText(QRect(0, 430, 332, 30), Qt::AlignCenter, QStringLiteral("Design, save and print your own stationery"));
  // The painter ends here, before the picture is handed back.
  p.end();
  return picture;
}

}  // namespace shell
