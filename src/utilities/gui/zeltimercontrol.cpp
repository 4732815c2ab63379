/*
 * A hidden widget that owns a 100 ms ZELTIMER on itself, so the ticks arrive in its own timerEvent
 * and are forwarded to the parent widget.
 */
#include "utilities/gui/zeltimercontrol.h"

#include <QTimerEvent>

#include "utilities/gui/objectvalue.h"
#include "utilities/ownercall.h"

namespace utilities {

ZELTIMERCONTROL::ZELTIMERCONTROL(QWidget* owner, const QString& name) : QWidget(owner) {
  setObjectName(name);
  timer_ = std::make_unique<ZELTIMER>(this, 100);
  hide();
}

ZELTIMERCONTROL::~ZELTIMERCONTROL() { timer_->STOP(); }

void ZELTIMERCONTROL::timerEvent(QTimerEvent* event) {
  if (!timer_->RUNNING() || event->timerId() != timer_->eventTimerId()) return QWidget::timerEvent(event);
  if (!ownerAnswers(OWNER(), QStringLiteral("ONZELTIMER"), 1)) return;  // the tick is taken without effect
  // If the owner's handler starts the timer itself, the START below does nothing, because the
  // timer is already running.
  STOP();
  Value answer;
  sendToOwner(OWNER(), QStringLiteral("ONZELTIMER"), {ObjectValue::wrap(this)}, &answer);
  // Anything but a logical FALSE keeps it ticking.
  if (!(answer.type() == Value::Logic && !answer.toLogic())) START();
}

}  // namespace utilities
