#pragma once
// ZELTIMERCONTROL: a hidden control with its own timer (100 ms) that calls its owner's
// ONZELTIMER(control) on each tick. The timer is stopped during the call and started
// again afterwards unless the owner answers FALSE.

#include <QWidget>
#include <memory>

#include "utilities/gui/zeltimer.h"

namespace utilities {

class ZELTIMERCONTROL : public QWidget {
  Q_OBJECT
 public:
  ZELTIMERCONTROL(QWidget* owner, const QString& name = {});
  ~ZELTIMERCONTROL() override;
  void START() { timer_->START(); }
  void STOP() { timer_->STOP(); }
  bool RUNNING() const { return timer_->RUNNING(); }
  ZELTIMER& TIMER() { return *timer_; }
  QWidget* OWNER() const { return parentWidget(); }
  void DESTROY() { timer_->STOP(); }

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  std::unique_ptr<ZELTIMER> timer_;
};

}  // namespace utilities
