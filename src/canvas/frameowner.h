#pragma once

class QPainter;
class QWidget;

namespace canvas {

// What a frame picture reads of the designer that owns it.
class FrameOwner {
 public:
  virtual ~FrameOwner() = default;
  // Canvas width and height in pixels.
  virtual int NENDX() const = 0;
  virtual int NTOPY() const = 0;
  // Draws the layout into `dc`, in canvas pixels with the top-left origin, as
  // the canvas shows it in Preview Mode, leaving out `frame`.
  virtual void RENDERBENEATH(QPainter& dc, const QWidget* frame) = 0;
};

}  // namespace canvas
