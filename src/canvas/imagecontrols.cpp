/*
 * Shared setup and painting aids for picture controls.
 */
#include "canvas/imagecontrols.h"

#include <QFrame>
#include <QPainter>

#include "imaging/zelpaintlibctrl.h"

namespace canvas {

void setUpPictureControl(QFrame& control, const QRect& geometry, quint32 style) {
  // A border style bit gives a one-pixel plain box; without that bit the frame is left as it was.
  if (style & imaging::WS_BORDER) {
    control.setFrameStyle(QFrame::Box | QFrame::Plain);
    control.setLineWidth(1);
  }
  control.setGeometry(geometry);
  if (style & imaging::WS_DISABLED) control.setEnabled(false);
}

void paintInClient(QPainter& painter, const QRect& client) {
  // The clip is set first, in widget coordinates, and the origin is then moved so that drawing at
  // (0, 0) lands at the client's corner.
  painter.setClipRect(client);
  painter.translate(client.topLeft());
}

}  // namespace canvas
