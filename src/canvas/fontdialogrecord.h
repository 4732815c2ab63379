#pragma once

#include <QColor>
#include <QString>

namespace canvas {

// The font dialog's record: height (logical units, negative: character height), face,
// italic / underline / strike-out bytes, weight and colour.
struct FontDialogRecord {
  int height = 0;
  QString face;
  int italic = 0;
  int weight = 0;
  int underline = 0;
  int strikeOut = 0;
  QColor colour = Qt::black;
};

}  // namespace canvas
