#pragma once

#include "canvas/menumultiline.h"

namespace canvas {

// A multi-line edit with the plain text menu (TMENU).
class MULTILINE : public MenuMultiLine {
  Q_OBJECT
 public:
  explicit MULTILINE(QWidget* owner);
};

}  // namespace canvas
