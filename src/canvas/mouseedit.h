#pragma once
// Selecting, moving and sizing canvas objects with the mouse.
//
// The geometry of the gestures; MouseEditor keeps the selection and the gesture state.
//
// Everything here is in canvas pixels with Y up from the canvas bottom; the
// window converts each Qt mouse position once (CanvasFrame::toCanvas) before
// handing it on. During a drag only the selection frame follows the pointer;
// the object and its layout slot change once, at the release.

#include <QCursor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

#include "canvas/canvasbounds.h"
#include "canvas/dragstart.h"

class QPainter;

namespace canvas {

// The selection frame: 2 pixels around the object on every side. Rectangles are
// (left, bottom, width, height) with Y up.
QRect frameAround(const QRect& object);
// The 4 x 4 handle of `grip` (Top, Right, Corner, Bottom or Left) around `frame`.
QRect handleRect(const QRect& frame, Grip grip);
// A point hits a box when it lies inside its bounding box; no extra tolerance.
bool pointInside(const QRect& box, const QPoint& p);

// What a left press at `p` takes hold of: the handles in the order top, right,
// corner, bottom, left, then the frame itself; `origin` receives the origin of
// the part held (ODRAGORI).
// Without `handles` only the frame itself is taken hold of.
Grip gripAt(const QRect& frame, const QPoint& p, QPoint* origin = nullptr, bool handles = true);
// The handle the pointer rests on, tested top, right, bottom, left, corner
// (None elsewhere, also inside the frame).
Grip handleUnderPointer(const QRect& frame, const QPoint& p);
// The sizing cursor shown over `grip`'s handle.
QCursor sizingCursor(Grip grip);

// The frame after the pointer moved to `p`, or nothing when the pointer lies
// outside the canvas in the direction the held part watches (the frame stays).
// The proposed origin is clamped, not the pointer: past a limit nothing changes.
std::optional<QRect> draggedFrame(const DragStart& start, const QRect& frame, const QPoint& p,
                                  const CanvasBounds& bounds);

// The object's box after a release with `frame`: a move takes the origin, the
// top, right and corner handles the size, the bottom and left handles both.
QRect releasedObject(Grip grip, const QRect& object, const QRect& frame);

// "Position:   40,100  Size:   50,50" for the object inside `frame`.
QString positionText(const QRect& frame);

// Paints the frame and its five handles onto the canvas widget's painter.

void paintSelection(QPainter& painter, const QRect& frame, int canvasHeight);

}  // namespace canvas
