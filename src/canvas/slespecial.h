#pragma once

#include <QLineEdit>

namespace canvas {

// A single-line edit on which releasing Enter presses Tab.
class SLESPECIAL : public QLineEdit {
  Q_OBJECT
 public:
  explicit SLESPECIAL(QWidget* owner = nullptr);

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace canvas
