/*
 * Reports the largest of the icon's sizes and frees the icon it owns.
 */
#include "utilities/gui/zelicon.h"

namespace utilities {

QSize ZELICON::SIZE() const {
  if (!icon()) return {0, 0};
  QSize best(0, 0);
  // Sizes are compared by area, so of 16x16 and 32x32 the 32x32 is kept; an icon with no sizes
  // gives 0 by 0.
  for (const QSize& s : icon()->availableSizes())
    if (s.width() * s.height() > best.width() * best.height()) best = s;
  return best;
}

ZELICON& ZELICON::DESTROY() {
  delete icon();
  handle_ = 0;
  return *this;
}

}  // namespace utilities
