#pragma once
// ZELTIMER: starts and stops one timer on its owner, which receives the timer events
// itself. Identifiers are 1, 2, 3... in creation order, shared by every timer of the
// process; a timer stops itself when it is destroyed.

#include <QObject>
#include <QPointer>

namespace utilities {

class ZELTIMER {
 public:
  // A negative interval counts as 0; one beyond 65535 as 65535.
  explicit ZELTIMER(QObject* owner = nullptr, int interval = 1000);
  ~ZELTIMER();
  ZELTIMER(const ZELTIMER&) = delete;
  ZELTIMER& operator=(const ZELTIMER&) = delete;

  // TRUE only when this call started the timer.
  bool START();
  ZELTIMER& STOP();
  quint16 ID() const { return id_; }
  // The id of the timer event the owner receives while the timer runs; 0 when stopped.
  int eventTimerId() const { return qtId_; }
  quint16 INTERVAL() const { return interval_; }
  // A running timer is stopped and started again with the new interval.
  quint16 INTERVAL(int interval);
  QObject* OWNER() const { return owner_; }
  // Null is ignored; a running timer moves to the new owner.
  QObject* OWNER(QObject* owner);
  bool RUNNING() const { return qtId_ != 0; }

  // Resets the identifier series (tests only).
  static void resetIdentifiers(quint16 last = 0);

 private:
  QPointer<QObject> owner_;
  quint16 id_;
  quint16 interval_;
  int qtId_ = 0;
};

}  // namespace utilities
