/*
 * Builds the status bar with a permanent label and, on request, a clock label that a one-second
 * timer keeps current.
 */
#include "gui/statusbar.h"

#include <QLabel>
#include <QTime>
#include <QTimer>

namespace gui {

STATUSBAR::STATUSBAR(QWidget* parent) : QStatusBar(parent) {
  permanent_ = new QLabel(this);
  // No stretch: the message area on the left keeps the room the menu prompts need.
  addPermanentWidget(permanent_);
}

void STATUSBAR::DISPLAYTIME() {
  // Later calls do nothing, so there is only ever one clock and one timer.
  if (clock_) return;
  clock_ = new QLabel(this);
  clock_->setObjectName(QStringLiteral("clock"));
  addPermanentWidget(clock_);
  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, this, &STATUSBAR::tick);
  timer_->start(1000);
  // Sets the time at once, so the label is not empty until the first timeout.
  tick();
}

bool STATUSBAR::clockShown() const { return clock_ != nullptr; }
QString STATUSBAR::clockText() const { return clock_ ? clock_->text() : QString(); }

void STATUSBAR::tick() {
  if (clock_) clock_->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
}

void STATUSBAR::setPermanentText(const QString& text) { permanent_->setText(text); }
QString STATUSBAR::permanentText() const { return permanent_->text(); }
// With no timeout, the message stays until another replaces it.
void STATUSBAR::setControlText(const QString& text) { showMessage(text); }

}  // namespace gui
