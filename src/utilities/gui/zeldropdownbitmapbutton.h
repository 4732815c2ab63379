#pragma once
// ZELDROPDOWNBITMAPBUTTON: the bitmap button with a drop-down arrow and a separator in
// a 14-pixel zone at its right edge; image and caption are laid out left of it.

#include "utilities/gui/zelbitmapbutton.h"

namespace utilities {

class ZELDROPDOWNBITMAPBUTTON : public ZELBITMAPBUTTON {
  Q_OBJECT
 public:
  using ZELBITMAPBUTTON::ZELBITMAPBUTTON;
  QRect GETCLIENTRECT() const override { return rect().adjusted(0, 0, -14, 0); }
  void DRAWCONTROL(QPainter& dc) override;
};

}  // namespace utilities
