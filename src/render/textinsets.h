#pragma once

namespace canvas {

// Distances, in the painter's units, of the first line from the field's edges.
struct TextInsets {
  int edge = 0;   // from the edge the first line's glyph tops face (the top edge for "C")
  int start = 0;  // from the field's start end, for alignment "L"
  int end = 0;    // from the field's far end, for alignment "R"
};

}  // namespace canvas
