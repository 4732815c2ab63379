/*
 * Fills height, weight, the style flags and the face name; the other fields stay 0.
 */
#include "utilities/gui/logfont.h"

#include <QFontInfo>

namespace utilities {

LogFont LogFont::fromQFont(const QFont& font) {
  LogFont lf;
  const QFontInfo info(font);
  // Qt's resolved pixel size, as a character height.
  lf.height = -info.pixelSize();
  lf.weight = qBound(0, int(font.weight()), 1000);
  lf.italic = font.italic();
  lf.underline = font.underline();
  lf.strikeOut = font.strikeOut();
  lf.faceName = font.family();
  return lf;
}

}  // namespace utilities
