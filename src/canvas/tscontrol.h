#pragma once

#include <QString>

#include "canvas/turnedtextcontrol.h"

namespace canvas {

// The twin of the number field that no window creates: rows and sections.
class TSCONTROL : public TurnedTextControl {
  Q_OBJECT
 public:
  static constexpr QRgb Background = 0xFFF8BABA;  // RGB(248, 186, 186)

  TSCONTROL(QWidget* owner, int id);

  bool LALPHA = false;
  bool LROW = false;

  // "ROW", else "SEC" for LALPHA, else "NUM".
  QString sample() const;
  void DRAW(QPainter& painter) override;
};

}  // namespace canvas
