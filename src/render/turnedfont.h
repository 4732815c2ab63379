#pragma once

#include <QFont>

namespace canvas {

// A font turned by an escapement, with the logical height it was made at.
struct TurnedFont {
  QFont font;
  int height = 0;      // the logical height used (0 for a blank face)
  int escapement = 0;  // tenths of a degree; 0 when the face was blank
};

}  // namespace canvas
