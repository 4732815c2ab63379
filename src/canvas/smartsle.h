#pragma once

#include <QLineEdit>

namespace canvas {

// A single-line edit that walks the focus through the SMARTSLE fields of its window
// when a key is released: Enter to the next (wrapping to the first), Down to the
// next (staying on the last), Up to the previous (staying on the first). The field
// that gets the focus has its whole text selected.
class SMARTSLE : public QLineEdit {
  Q_OBJECT
 public:
  explicit SMARTSLE(QWidget* owner = nullptr);

  void NEXTSLE(SMARTSLE* field);
  void SLEDOWN(SMARTSLE* field);
  void SLEUP(SMARTSLE* field);

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace canvas
