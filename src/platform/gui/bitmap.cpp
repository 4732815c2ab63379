/*
 * Builds a bitmap's shared pixmap from a picture by the load options, and cuts single pictures out
 * of a strip laid side by side.
 */
#include "gui/bitmap.h"

#include <QApplication>
#include <QPalette>

namespace gui {

BITMAP::BITMAP(const QImage& picture, unsigned loadOption, int width, int height) {
  // A null picture leaves the handle empty, so SIZE() is 0 x 0 and PICTURE() is null.
  if (picture.isNull()) return;
  QImage image = picture.convertToFormat(QImage::Format_RGB32);
  // Every pixel exactly the colour of the top-left one becomes the palette's Base colour. This
  // happens before the monochrome step, which then thresholds that colour too.
  if (loadOption & LR_LOADTRANSPARENT) {
    const QRgb ground = image.pixel(0, 0);
    const QRgb window = QApplication::palette().color(QPalette::Base).rgb();
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        if (line[x] == ground) line[x] = window;
    }
  }
  if (loadOption & LR_MONOCHROME) image = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
  const QSize size(width > 0 ? width : image.width(), height > 0 ? height : image.height());
  if (size != image.size()) image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  handle_ = std::make_shared<QPixmap>(QPixmap::fromImage(image));
}

QPixmap BITMAP::PICTURE(int index, QSize cell) const {
  if (!handle_ || index < 0 || cell.isEmpty()) return {};
  // Index 2 of 16 x 16 cells is the rectangle at x 32 to 47. One reaching past the pixmap gives a
  // null pixmap.
  const QRect r(index * cell.width(), 0, cell.width(), cell.height());
  if (!handle_->rect().contains(r)) return {};
  return handle_->copy(r);
}

}  // namespace gui
