/*
 * drawPicture paints the common ground (a gradient and a one-pixel frame) on a new image and calls
 * the kind's art with the painter and size. It returns the result in 24-bit colour. The other
 * functions are shapes the art may call, each setting its own pen and brush.
 */
#include "shell/previewkit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace shell::preview {

namespace {
void background(QPainter& p, QSize size) {
  QLinearGradient g(0, 0, 0, size.height());
  g.setColorAt(0, QColor(233, 239, 246));
  g.setColorAt(1, QColor(208, 218, 232));
  p.fillRect(QRect(QPoint(0, 0), size), g);
  p.setPen(QPen(QColor(120, 135, 155), 1));
  p.setBrush(Qt::NoBrush);
  // The half-pixel offsets put the frame exactly on the outermost row and column of pixels.
  p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
}
}  // namespace

QFont font(double px, bool bold) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(qMax(1, qRound(px)));
  f.setBold(bold);
  return f;
}

void paper(QPainter& p, const QRectF& r, const QColor& fill, double radius) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 40));
  // The shadow, black at alpha 40, goes first, 3 pixels down and right, so the sheet covers all of
  // it but one edge.
  p.drawRoundedRect(r.translated(3, 3), radius, radius);
  p.setBrush(fill);
  p.setPen(QPen(kInk, 1.2));
  p.drawRoundedRect(r, radius, radius);
}

void textLines(QPainter& p, const QRectF& r, int lines, double gap, bool ragged) {
  p.setPen(QPen(kLine, qMax(1.0, gap / 3.0), Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < lines; ++i) {
    const double y = r.top() + i * gap;
    if (y > r.bottom()) break;
    // When ragged, odd lines are 90% wide and the last 60%; four lines run 100, 90, 100 and 60%.
    const double w = ragged && i == lines - 1 ? r.width() * 0.6 : r.width() * (ragged && i % 2 ? 0.9 : 1.0);
    p.drawLine(QPointF(r.left(), y), QPointF(r.left() + w, y));
  }
}

void text(QPainter& p, const QRectF& r, const QString& s, double px, const QColor& c, bool bold, int align) {
  p.setFont(font(px, bold));
  p.setPen(c);
  p.drawText(r, align, s);
}

void star(QPainter& p, QPointF c, double r, const QColor& fill) {
  QPainterPath path;
  for (int i = 0; i < 10; ++i) {
    // Ten points go round from the top (-90°), 36° apart, alternating the outer radius and 0.42 of
    // it.
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double rr = i % 2 ? r * 0.42 : r;
    const QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
    if (i == 0) path.moveTo(pt);
    else path.lineTo(pt);
  }
  path.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(path);
}

QImage drawPicture(const PreviewArt& art, QSize size) {
  if (!art || size.isEmpty()) return {};
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  background(p, size);
  art(p, size);
  p.end();
  return img.convertToFormat(QImage::Format_RGB888);
}

}  // namespace shell::preview
