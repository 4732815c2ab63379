/*
 * Stores a font description and turns it into a QFont; changed_ records that a description was
 * taken in.
 */
#include "utilities/gui/zelfont.h"

namespace utilities {

ZelFont& ZelFont::FROMHANDLE(const LogFont& handle) {
  lf_ = handle;
  // Cut at the first NUL, so anything after the terminator in a fixed-size name is dropped.
  lf_.faceName = handle.faceName.section(QChar(0), 0, 0);  // up to the terminator
  changed_ = true;
  return *this;
}

QFont ZelFont::CREATE() const {
  QFont f(lf_.faceName);
  // The height's sign is dropped, so -12 and 12 both give 12 pixels and 0 keeps the family's
  // default. A weight of 0 or less keeps the default; others are clamped to 1..1000.
  if (lf_.height != 0) f.setPixelSize(qAbs(lf_.height));
  if (lf_.weight > 0) f.setWeight(QFont::Weight(qBound(1, lf_.weight, 1000)));
  f.setItalic(lf_.italic);
  f.setUnderline(lf_.underline);
  f.setStrikeOut(lf_.strikeOut);
  return f;
}

}  // namespace utilities
