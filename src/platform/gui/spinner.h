#pragma once
// Spinner: an up-down control without a text of its own. The dialog shows the value in a
// reading beside it. Upward (or rightward) arrows count up, downward (or leftward) count
// down; holding an arrow repeats it. The value stays within the range.

#include <QWidget>

class QToolButton;

namespace gui {

class Spinner : public QWidget {
  Q_OBJECT
 public:
  explicit Spinner(Qt::Orientation orientation, QWidget* parent = nullptr);

  void setRange(int lowest, int highest);
  int minimum() const { return lo_; }
  int maximum() const { return hi_; }
  int value() const { return value_; }
  // Clamped into the range; valueChanged only when the value really changes.
  void setValue(int value);

  // The arrow that counts up, and the one that counts down.
  QToolButton* upArrow() const { return up_; }
  QToolButton* downArrow() const { return down_; }

 signals:
  void valueChanged(int value);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  Qt::Orientation orientation_;
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
  int lo_ = 0;
  int hi_ = 99;
  int value_ = 0;
};

}  // namespace gui
