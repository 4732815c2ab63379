#pragma once

#include <QCursor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include "canvas/mouseedit.h"

namespace canvas {

// What the mouse editor needs of its designer window.
class MouseEditHost {
 public:
  virtual ~MouseEditHost() = default;
  // The canvas widget the objects are children of.
  virtual QWidget* canvasWidget() = 0;
  // The first visible object in slot order whose box holds `p` (canvas pixels).
  virtual QWidget* objectAt(const QPoint& p) = 0;
  // Called before an object under a press is selected; a frame picture comes
  // to the front here (which may rebuild the objects).
  virtual void aboutToSelect(QWidget* object) { (void)object; }
  // `object` was moved or sized with the mouse to `place` (canvas pixels, Y up, as the
  // canvas shows it): the slot holding it, if any, takes the place.
  virtual void objectPlaced(QWidget* object, const QRect& place) = 0;
  // False for an object that is moved but never sized: its frame has no handles.
  virtual bool hasHandles(QWidget* object) { (void)object; return true; }
  virtual void showStatus(const QString& text) = 0;
  // The whole canvas redrawn after a release (__REDRAW).
  virtual void redrawCanvas() {}
  // `widgetArea` of the canvas painted anew, the frame and handles as they now stand
  // included; by default an update of the canvas widget.
  virtual void repaintArea(const QRect& widgetArea) {
    if (QWidget* canvas = canvasWidget()) canvas->update(widgetArea);
  }
  // LCHANGE := TRUE.
  virtual void markChanged() = 0;
  // The status text of a selection frame; by default its position and size in pixels.
  virtual QString framePosition(const QRect& frame) { return positionText(frame); }
  // The cursor over a handle of the frame.
  virtual QCursor handleCursor(Grip grip) { return sizingCursor(grip); }
};

}  // namespace canvas
