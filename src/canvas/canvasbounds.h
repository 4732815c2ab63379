#pragma once

namespace canvas {

// The canvas the frame must stay on.
struct CanvasBounds {
  int width = 0;   // NENDX
  int height = 0;  // NTOPY
  int margin = 0;  // NMARGIN
};

}  // namespace canvas
