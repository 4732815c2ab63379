#pragma once

#include "canvas/menumultiline.h"

namespace canvas {

// A multi-line edit with the rich-text block's menu (BBTMENU).
class BBMULTILINE : public MenuMultiLine {
  Q_OBJECT
 public:
  explicit BBMULTILINE(QWidget* owner);
};

}  // namespace canvas
