/*
 * Builds the up-down control from two auto-repeating tool buttons, each stepping the value by one
 * within the range. On resize the buttons are laid out as two halves.
 */
#include "gui/spinner.h"

#include <QToolButton>
#include <algorithm>

namespace gui {

Spinner::Spinner(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation) {
  const bool vertical = orientation == Qt::Vertical;
  up_ = new QToolButton(this);
  down_ = new QToolButton(this);
  up_->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
  down_->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
  for (QToolButton* b : {up_, down_}) {
    b->setAutoRepeat(true);
    // Clicking an arrow leaves keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
  }
  connect(up_, &QToolButton::clicked, this, [this] { setValue(value_ + 1); });
  connect(down_, &QToolButton::clicked, this, [this] { setValue(value_ - 1); });
}

void Spinner::setRange(int lowest, int highest) {
  // Bounds given the wrong way round are accepted: setRange(10, 2) gives 2 to 10. The current
  // value is then clamped, with valueChanged if it moves.
  lo_ = std::min(lowest, highest);
  hi_ = std::max(lowest, highest);
  setValue(value_);
}

void Spinner::setValue(int value) {
  const int v = std::clamp(value, lo_, hi_);
  // At a bound, a held arrow keeps clicking but nothing is emitted.
  if (v == value_) return;
  value_ = v;
  emit valueChanged(value_);
}

void Spinner::resizeEvent(QResizeEvent*) {
  const int w = width();
  const int h = height();
  if (orientation_ == Qt::Vertical) {
    up_->setGeometry(0, 0, w, h / 2);
    // An odd size gives the extra pixel to the second half: h = 21 gives 10 and 11.
    down_->setGeometry(0, h / 2, w, h - h / 2);
  } else {
    down_->setGeometry(0, 0, w / 2, h);
    up_->setGeometry(w / 2, 0, w - w / 2, h);
  }
}

}  // namespace gui
