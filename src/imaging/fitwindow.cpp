/*
 * Fits a picture to a widget's client area and draws it, loads bitmaps from the program's Qt
 * resources into image library handles, and copies a clipped area of the primary screen.
 * fitDrawSize gives the size that both drawing functions use, and screenCaptureRect cuts the area
 * that the screen copy grabs. The window drawing function opens a painter and passes it to the
 * painter variant.
 */
#include "imaging/fitwindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace imaging {

QSize fitDrawSize(const QSize& picture, const QSize& clientArea) {
  // The available area is one pixel wider and higher than the client area, as
  // the stored layouts were drawn with it.
  const double availW = clientArea.width() + 1, availH = clientArea.height() + 1;
  double scale = 1.0;
  // The scale stays 1.0 when both sides fit. Example: a 1000x500 picture in a 399x299 client area
  // gives avail 400x300, ratios 2.5 and 1.67, scale 0.4, so the picture is drawn at 400x200.
  if (picture.width() > availW || picture.height() > availH) {
    const double rw = picture.width() / availW, rh = picture.height() / availH;
    scale = 1.0 / std::max(rw, rh);
  }
  // Tested after the scale, so a picture with either side 0 or less gives 0x0 instead of being
  // raised to 1x1 below.
  if (picture.isEmpty()) return {0, 0};
  // However long or tall, the picture keeps at least one pixel across.
  return QSize(std::max(1, int(scale * picture.width())), std::max(1, int(scale * picture.height())));
}

void DIBSHOWFITTOWINDOWINDC(imagelib::Handle image, QWidget* window, QPainter& dc) {
  if (!imagelib::isValid(image) || !window) return;
  // The client area: a bordered control's frame is not part of it.
  const QSize size = fitDrawSize(QSize(imagelib::width(image), imagelib::height(image)), window->contentsRect().size());
  imagelib::stretchDraw(image, dc, 0, 0, size.width(), size.height());
}

void DIBSHOWFITTOWINDOW(imagelib::Handle image, QWidget* window) {
  if (!imagelib::isValid(image) || !window || !window->testAttribute(Qt::WA_WState_InPaintEvent)) return;
  QPainter painter(window);
  if (painter.isActive()) DIBSHOWFITTOWINDOWINDC(image, window, painter);
}

imagelib::Handle DIBCREATEFROMRESOURCE(const QString& name) {
  if (name.isEmpty()) return 0;
  const QString base = name.startsWith(':') ? name : QStringLiteral(":/bitmaps/") + name;
  for (const QString& candidate : {base, base + ".bmp", base + ".png"}) {
    const QImage img(candidate);
    if (!img.isNull()) return imagelib::createFromImage(img);
  }
  return 0;
}

imagelib::Handle DIBCREATEFROMRESOURCE(quint32 id) { return DIBCREATEFROMRESOURCE(QString::number(id)); }

QRect screenCaptureRect(int left, int top, int right, int bottom, const QSize& screenSize) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, screenSize.width());
  bottom = std::min(bottom, screenSize.height());
  // Example: -10, 20, 3000, 100 on a 1920x1080 screen gives the rect at (0,20) sized 1920x80.
  if (right <= left || bottom <= top) return {};
  return QRect(left, top, right - left, bottom - top);
}

QPixmap DIBCOPYSCREENTOBITMAP(int left, int top, int right, int bottom) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QRect area = screenCaptureRect(left, top, right, bottom, screen->geometry().size());
  if (area.isEmpty()) return {};
  return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}

}  // namespace imaging
