#pragma once

#include <QString>

namespace canvas {

// What a font specification reads as, before a device makes it a font.
struct FontDescription {
  bool blankFace = true;  // characters 11-42 blank: the all-zero description
  QString face;
  int height = 0;         // logical units; negative: character height
  int weight = 0;         // Windows scale; 0 is the default (normal)
  bool italic = false;
  bool underline = false;
  int escapement = 0;     // tenths of a degree, counter-clockwise
};

}  // namespace canvas
