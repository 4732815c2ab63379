#pragma once

#include <QString>

#include "canvas/turnedtextcontrol.h"

namespace canvas {

// A rotatable text field: lines of plain text in one font and colour on pale yellow.
class DECONTROL : public TurnedTextControl {
  Q_OBJECT
 public:
  static constexpr QRgb Background = 0xFFF5F9B9;  // RGB(245, 249, 185)

  DECONTROL(QWidget* owner, int id);

  QString CTEXT;  // lines separated by CR LF

  void DRAW(QPainter& painter) override;
};

}  // namespace canvas
