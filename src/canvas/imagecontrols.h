#pragma once
// What the owner-painted picture controls ICONTROL and ISCONTROL share. No window of the
// program creates either; neither owns its picture.

#include <QtGlobal>

class QFrame;
class QPainter;
class QRect;

namespace canvas {

// Gives `control` its geometry, a one-pixel box when `style` has a border, and disables it
// when `style` says so.
void setUpPictureControl(QFrame& control, const QRect& geometry, quint32 style);
// Clips `painter` to `client` and moves its origin to the client area's top-left corner.
void paintInClient(QPainter& painter, const QRect& client);

}  // namespace canvas
