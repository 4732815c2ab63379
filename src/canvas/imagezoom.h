#pragma once
// The fitted size of the picture an image object or a frame picture shows.

class QWidget;

namespace canvas {

// The size at which an image object (ACONTROL) or a frame picture (TCONTROL)
// shows its picture fitted into its box (the object less its one-pixel border):
// proportions kept, never enlarged and never larger than the box. 100 for any
// other object; 0 when the object holds no picture. A picture never shrinks
// below one pixel either way.
int GETZOOMWIDTH(const QWidget* object);
int GETZOOMHEIGHT(const QWidget* object);

}  // namespace canvas
