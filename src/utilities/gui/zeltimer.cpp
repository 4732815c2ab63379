/*
 * Wraps QObject::startTimer and killTimer on a guarded owner, and gives each timer an identifier
 * from one counter shared by the process.
 */
#include "utilities/gui/zeltimer.h"

#include "utilities/value.h"

namespace utilities {

namespace {
quint16 lastIdentifier = 0;
quint16 toInterval(int v) { return quint16(qBound(0, v, 65535)); }
}  // namespace

void ZELTIMER::resetIdentifiers(quint16 last) { lastIdentifier = last; }

ZELTIMER::ZELTIMER(QObject* owner, int interval) : owner_(owner), interval_(toInterval(interval)) {
  // The counter is a quint16: after 65535 identifiers, a new timer throws rather than wrapping to
  // 0.
  if (lastIdentifier == 65535) throw NumericOverflow("timer identifier");
  id_ = ++lastIdentifier;
}

ZELTIMER::~ZELTIMER() { STOP(); }

bool ZELTIMER::START() {
  if (RUNNING() || !owner_) return false;
  qtId_ = owner_->startTimer(int(interval_));
  // startTimer answers 0 when it cannot start, which leaves the timer stopped.
  return qtId_ != 0;
}

ZELTIMER& ZELTIMER::STOP() {
  if (RUNNING()) {
    // An owner already destroyed has no timer left to kill, but the timer is still marked stopped.
    if (owner_) owner_->killTimer(qtId_);
    qtId_ = 0;
  }
  return *this;
}

quint16 ZELTIMER::INTERVAL(int interval) {
  const bool wasRunning = RUNNING();
  STOP();
  interval_ = toInterval(interval);
  if (wasRunning) START();
  return interval_;
}

QObject* ZELTIMER::OWNER(QObject* owner) {
  if (!owner) return owner_;
  const bool wasRunning = RUNNING();
  STOP();
  owner_ = owner;
  if (wasRunning) START();
  return owner_;
}

}  // namespace utilities
