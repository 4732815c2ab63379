#pragma once

#include <QChar>

#include "layouts/fontspec.h"

namespace canvas {

// How a turned text field is drawn: its font (with the colour), rotation letter and
// alignment letter.
struct TurnedTextStyle {
  layouts::FontSpec font;
  QChar rotation = QLatin1Char('C');
  QChar alignment = QLatin1Char('C');
};

}  // namespace canvas
