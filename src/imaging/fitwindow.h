#pragma once
// Drawing a picture fitted to a window, loading bitmap resources and copying the screen.

#include "imagelib/imagelib.h"

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;
class QWidget;

namespace imaging {

// The size a picture is drawn at in a client area: its own size when it fits
// the area plus one pixel each way, else shrunk by the larger of the two ratios
// (proportions kept, whole pixels toward zero, but never below one). Never enlarged.
QSize fitDrawSize(const QSize& picture, const QSize& clientArea);

// The picture at fitDrawSize() from the window's top-left corner; the window
// variant draws only while the window paints itself.
void DIBSHOWFITTOWINDOW(imagelib::Handle image, QWidget* window);
void DIBSHOWFITTOWINDOWINDC(imagelib::Handle image, QWidget* window, QPainter& dc);

// A bitmap of the program's resources (":/bitmaps/<name>", with or without
// ".bmp" or ".png"; a name starting with ':' is a resource path of its own).
// 0 when there is none.
imagelib::Handle DIBCREATEFROMRESOURCE(const QString& name);
imagelib::Handle DIBCREATEFROMRESOURCE(quint32 id);

// The screen area (right and bottom exclusive) cut to the screen of `screenSize`:
// negative left and top become 0, right and bottom stop at the screen's size.
QRect screenCaptureRect(int left, int top, int right, int bottom, const QSize& screenSize);
// The area of the primary screen as a bitmap; a null pixmap when the area is empty after cutting.
QPixmap DIBCOPYSCREENTOBITMAP(int left, int top, int right, int bottom);

}  // namespace imaging
