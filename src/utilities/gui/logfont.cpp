#include "utilities/gui/logfont.h"

#include <QFontInfo>

namespace utilities {

LOGFONT LOGFONT::fromQFont(const QFont& font) {
  LOGFONT lf;
  const QFontInfo info(font);
  lf.height = -info.pixelSize();
  lf.weight = qBound(0, int(font.weight()), 1000);
  lf.italic = font.italic();
  lf.underline = font.underline();
  lf.strikeOut = font.strikeOut();
  lf.faceName = font.family();
  return lf;
}

}  // namespace utilities
