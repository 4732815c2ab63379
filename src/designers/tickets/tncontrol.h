#pragma once
// TNCONTROL: the ticket number field on the canvas. It shows the sample word of the
// numbering it prints; its owner places it, disables it and takes its mouse events.

#include "canvas/turnedtextcontrol.h"

namespace designers {

class TNCONTROL : public canvas::TurnedTextControl {
  Q_OBJECT
 public:
  static constexpr QRgb Background = 0xFFB6FCF1;  // RGB(182, 252, 241)

  TNCONTROL(QWidget* owner, int id);

  bool LROMAN = false;  // Roman numerals
  bool LRAND = false;   // random numbering

  // "RNUM" for Roman numerals, else "RAND" for random numbers, else "NUM".
  QString sample() const;
  void DRAW(QPainter& painter) override;
};

}  // namespace designers
