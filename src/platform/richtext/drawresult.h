#pragma once

#include <QList>
#include <QtGlobal>

namespace richedit {

struct DrawResult {
  int lines = 0;           // whole lines drawn
  int endPosition = 0;     // document position just past the last drawn character
  qreal bottom = 0;        // bottom of the last drawn line in painter coordinates (box top when none)
  QList<int> lineStarts;   // document position where each drawn line begins
};

}  // namespace richedit
