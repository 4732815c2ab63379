#pragma once

#include <QColor>
#include <QString>

namespace richedit {

// A character format as the control exchanges it. Read back, the mask tells
// which attributes are the same across the whole selection; the values are
// those of its first character.
struct CHARFORMAT {
  unsigned mask = 0;
  unsigned effects = 0;  // CFE_*
  int height = 200;      // twips
  int offset = 0;        // baseline offset in twips; the control keeps none
  QColor colour = Qt::black;
  int charSet = 0;
  int pitchAndFamily = 0;
  QString face;
};

}  // namespace richedit
