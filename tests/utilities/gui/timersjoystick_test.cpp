/*
 * Tests the timer, timer control and joystick control against controlled inputs. Owner is the
 * widget the controls call back into: its invokable ONZEL handlers count ticks or keep the event
 * objects they are given, so a test can check what reached it. FakeJoysticks plays the joystick
 * backend with two devices whose plug state, position, threshold and message sink a test sets or
 * reads directly; a message is delivered by calling the sink the control handed to capture. The
 * Linux backend is tested on a missing folder and on a FIFO that stands in for a device file.
 * letTicksGoBy and TimerEvents wait real time on the event loop, to show that a timer has stopped
 * or keeps firing.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QTimerEvent>
#include <gtest/gtest.h>

#include "support/testutil.h"
#include "utilities/gui/objectvalue.h"
#include "utilities/gui/zeljoystickctrl.h"
#include "utilities/gui/linuxjoystickbackend.h"
#include "utilities/gui/zeljoystickevent.h"
#include "utilities/gui/zeltimercontrol.h"

using namespace utilities;

namespace {

class Owner : public QWidget {
  Q_OBJECT
 public:
  int ticks = 0;
  int stopAfter = 3;
  // Each list keeps the events passed to the matching handler, in the order they arrived.
  QList<std::shared_ptr<ZELJOYSTICKEVENT>> moves, zmoves, downs;
  Q_INVOKABLE utilities::Value ONZELTIMER(utilities::Value control) {
    ++ticks;
    EXPECT_TRUE(qobject_cast<ZELTIMERCONTROL*>(ObjectValue::unwrap(control)));
    // Ticks 1 and 2 answer an empty Value and tick 3 (stopAfter) answers false, which is what
    // stops a ZELTIMERCONTROL after exactly three calls.
    return ticks >= stopAfter ? Value(false) : Value();
  }
  Q_INVOKABLE void ONZELJOYMOVE(utilities::Value e) { moves << e.as<ZELJOYSTICKEVENT>(); }
  Q_INVOKABLE void ONZELJOYZMOVE(utilities::Value e) { zmoves << e.as<ZELJOYSTICKEVENT>(); }
  Q_INVOKABLE void ONZELJOYBUTTONDOWN(utilities::Value e) { downs << e.as<ZELJOYSTICKEVENT>(); }
};

class FakeJoysticks : public JoystickBackend {
 public:
  // Setting an entry to false makes position and caps fail for that id, as for a device that is
  // not there.
  bool plugged[2] = {true, true};
  Position pos[2];
  // Starting at 99 rather than 0 lets a test see that creating the control wrote 0 over joystick
  // 0's threshold.
  unsigned thresholds[2] = {99, 99};
  QList<unsigned> captured;
  Sink sinks[2];
  unsigned deviceCount() override { return 2; }
  bool position(unsigned id, Position& out) override {
    if (id > 1 || !plugged[id]) return false;
    out = pos[id];
    return true;
  }
  bool caps(unsigned id, Caps& out) override {
    if (id > 1 || !plugged[id]) return false;
    out.productName = QStringLiteral("Fake stick %1").arg(id);
    out.axes = 3;
    return true;
  }
  bool threshold(unsigned id, unsigned& out) override {
    out = thresholds[id];
    return id < 2;
  }
  bool setThreshold(unsigned id, unsigned t) override {
    if (id > 1) return false;
    thresholds[id] = t;
    return true;
  }
  // The lost-device callback is dropped, so only the Linux backend test can report a device going
  // away; captured shows which ids actually reached the backend.
  bool capture(unsigned id, Sink sink, Lost) override {
    if (id > 1) return false;
    captured << id;
    sinks[id] = std::move(sink);
    return true;
  }
  void release(unsigned id) override { sinks[id] = nullptr; }
};

// Lets `n` ticks of a timer of `ms` go by, however busy the machine: a timer that should have
// fired by then has had its chance. FALSE when they do not come within a minute.
bool letTicksGoBy(int n, int ms) {
  int ticks = 0;
  QTimer clock;
  QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
  clock.start(ms);
  // qWaitFor runs the event loop while it waits, so timer events for every other object are
  // delivered in the meantime too.
  return QTest::qWaitFor([&] { return ticks >= n; }, 60000);
}

// The timer events `target` receives.
class TimerEvents : public QObject {
 public:
  explicit TimerEvents(QObject* target) : target_(target) { target->installEventFilter(this); }
  int count = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == target_ && event->type() == QEvent::Timer) ++count;
    // Returning false lets the timer event still reach the target; the filter only counts.
    return false;
  }

 private:
  QObject* target_;
};

}  // namespace

TEST(ZelTimer, IdentifiersCountUpAndStartStopFollowTheOwner) {
  // Restarts the numbering, so a and b get 1 and 2 whatever earlier tests created.
  ZELTIMER::resetIdentifiers();
  QObject owner;
  ZELTIMER a(&owner), b;
  EXPECT_EQ(a.ID(), 1);
  EXPECT_EQ(b.ID(), 2);
  EXPECT_EQ(a.INTERVAL(), 1000);
  EXPECT_FALSE(b.START());  // no owner
  EXPECT_EQ(b.OWNER(nullptr), nullptr);
  b.OWNER(&owner);
  EXPECT_TRUE(b.START());
  // A second START on a running timer answers false.
  EXPECT_FALSE(b.START());
  EXPECT_TRUE(b.RUNNING());
  EXPECT_EQ(b.INTERVAL(250), 250);
  EXPECT_TRUE(b.RUNNING());
  b.STOP();
  EXPECT_FALSE(b.RUNNING());
  // Once the counter is set to 65535, constructing another timer throws NumericOverflow; the
  // counter is set back afterwards so later tests do not inherit it.
  ZELTIMER::resetIdentifiers(65535);
  EXPECT_THROW(ZELTIMER{&owner}, NumericOverflow);
  ZELTIMER::resetIdentifiers(2);
}

TEST(ZelTimer, ARunningTimerStopsWhenDestroyed) {
  // Its owner must not receive ticks of a timer object that no longer exists.
  struct Counter : QObject {
    int events = 0;
    void timerEvent(QTimerEvent*) override { ++events; }
  } owner;
  {
    ZELTIMER t(&owner, 5);
    ASSERT_TRUE(t.START());
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.events > 0; }, 60000));
  }
  // Taken after t was destroyed; five further 5 ms ticks must leave the count unchanged.
  const int seen = owner.events;
  EXPECT_GT(seen, 0);
  ASSERT_TRUE(letTicksGoBy(5, 5));
  EXPECT_EQ(owner.events, seen);
}

TEST(ZelTimerControl, CallsTheOwnerEachTickUntilItAnswersFalse) {
  Owner owner;
  ZELTIMERCONTROL control(&owner);
  control.TIMER().INTERVAL(10);
  EXPECT_FALSE(control.isVisible());
  control.START();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !control.RUNNING(); }, 60000));
  EXPECT_EQ(owner.ticks, 3);
  // Five more 10 ms ticks with no further calls prove the control really stopped rather than only
  // reporting so.
  ASSERT_TRUE(letTicksGoBy(5, 10));
  EXPECT_EQ(owner.ticks, 3);

  // An owner without ONZELTIMER: the timer just keeps running.
  QWidget plain;
  ZELTIMERCONTROL quiet(&plain);
  quiet.TIMER().INTERVAL(5);
  // A ZELTIMERCONTROL receives the ticks itself, so five timer events with RUNNING still true show
  // the timer carries on when the owner has no ONZELTIMER.
  const TimerEvents ticks(&quiet);
  quiet.START();
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks.count >= 5; }, 60000));
  EXPECT_TRUE(quiet.RUNNING());
}

TEST(ZelJoystick, MovesReachTheOwnerScaledToTheRanges) {
  FakeJoysticks sticks;
  Owner owner;
  ZELJOYSTICKCTRL joy(&owner, &sticks);
  EXPECT_EQ(sticks.thresholds[0], 0u);  // creation sets the first joystick's threshold to 0
  joy.XRANGE({100, 200});
  ASSERT_TRUE(joy.OPEN());
  ASSERT_TRUE(sticks.sinks[0]);
  // The third argument packs X into the low 16 bits and Y into the high 16 bits; 65535 on X lands
  // at 199 in the 100..200 range, and the button word 9 (bits 0 and 3) reads as buttons 1 and 4
  // down.
  sticks.sinks[0](MM_JOY1MOVE, 9, 65535u | (0u << 16));
  ASSERT_EQ(owner.moves.size(), 1);
  EXPECT_EQ(owner.moves[0]->POSX(), 199);
  EXPECT_EQ(owner.moves[0]->POSY(), 0);
  EXPECT_EQ(owner.moves[0]->POSZ(), -1);
  EXPECT_TRUE(owner.moves[0]->ISBUTTON1DOWN());
  EXPECT_FALSE(owner.moves[0]->ISBUTTON2DOWN());
  EXPECT_FALSE(owner.moves[0]->ISBUTTON3DOWN());
  EXPECT_TRUE(owner.moves[0]->ISBUTTON4DOWN());
  sticks.sinks[0](MM_JOY2ZMOVE, 0, 65535u);
  ASSERT_EQ(owner.zmoves.size(), 1);
  EXPECT_EQ(owner.zmoves[0]->POSX(), -1);
  EXPECT_EQ(owner.zmoves[0]->POSZ(), 65534);
  sticks.sinks[0](MM_JOY1BUTTONDOWN, 2, 0);
  EXPECT_EQ(owner.downs.size(), 1);

  // Button word 4 is bit 2, which reads as button 3 down; X at 0 maps to the bottom of the
  // 100..200 range.
  sticks.pos[0] = {0, 65535, 0, 4};
  EXPECT_EQ(joy.POSX(), 100u);
  EXPECT_EQ(joy.POSY(), 65534u);
  EXPECT_TRUE(joy.ISBUTTON3DOWN());
  EXPECT_EQ(joy.PRODUCTNAME(), QStringLiteral("Fake stick 0"));
  EXPECT_EQ(joy.IDENTIFIER(1), 0u);  // ignored while open
}

TEST(ZelJoystick, OnlyJoysticksZeroAndOneCanBeOpened) {
  FakeJoysticks sticks;
  QWidget owner;
  ZELJOYSTICKCTRL joy(&owner, &sticks);
  // Ids 2 and 7 are refused before the backend is asked, so captured stays empty.
  EXPECT_FALSE(joy.OPEN(2));
  EXPECT_FALSE(joy.OPEN(7));
  EXPECT_TRUE(sticks.captured.isEmpty());
  EXPECT_FALSE(joy.ISOPEN());
  EXPECT_EQ(joy.IDENTIFIER(2), 0u);
  EXPECT_TRUE(joy.OPEN(1));
  EXPECT_EQ(sticks.captured, QList<unsigned>{1});
  EXPECT_EQ(joy.IDENTIFIER(), 1u);
  joy.CLOSE();
  EXPECT_FALSE(sticks.sinks[1]);

  // With both devices unplugged OPEN fails and every query falls back to zero or an empty string.
  sticks.plugged[0] = sticks.plugged[1] = false;
  EXPECT_FALSE(joy.OPEN());
  EXPECT_EQ(joy.INTERVAL(), 0u);
  EXPECT_EQ(joy.PRODUCTNAME(), QString());
  EXPECT_EQ(joy.POSX(), 0u);
}

TEST(ZelJoystick, LinuxDevicesAreAbsentHereAndRawAxesMapOntoTheFullRange) {
  // The raw -32767..32767 axis stretches onto 0..65535; -32768, one below that range, clamps to 0.
  EXPECT_EQ(LinuxJoystickBackend::mapAxis(-32767), 0u);
  EXPECT_EQ(LinuxJoystickBackend::mapAxis(32767), 65535u);
  EXPECT_EQ(LinuxJoystickBackend::mapAxis(-32768), 0u);
  // A folder with no device files: the driver counts as present while no joystick is plugged.
  LinuxJoystickBackend none(QStringLiteral("/nonexistent"));
  QWidget owner;
  ZELJOYSTICKCTRL joy(&owner, &none);
  EXPECT_TRUE(joy.ISDRIVER());
  EXPECT_FALSE(joy.ISPLUGGED());
  EXPECT_FALSE(joy.OPEN());
}

TEST(ZelJoystick, AJoystickThatGoesAwayIsLetGoAndReported) {
  QTemporaryDir dir;
  const QByteArray fifo = QFile::encodeName(dir.filePath("js0"));
  ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
  // Opening a FIFO read-write on Linux returns at once even with no reader yet, so the test holds
  // the writing end before the backend opens it.
  const int writer = ::open(fifo.constData(), O_RDWR | O_NONBLOCK);  // the device's side
  ASSERT_GE(writer, 0);
  LinuxJoystickBackend sticks(dir.path());
  Owner owner;
  ZELJOYSTICKCTRL joy(&owner, &sticks);
  QList<unsigned> lost;
  QObject::connect(&joy, &ZELJOYSTICKCTRL::deviceLost, [&](unsigned id) { lost << id; });
  ASSERT_TRUE(joy.OPEN());
  // A js_event is time, value, type, number: value 1 on button 0 is a press.
  const js_event press{0, 1, JS_EVENT_BUTTON, 0};
  ASSERT_EQ(::write(writer, &press, sizeof press), ssize_t(sizeof press));
  EXPECT_TRUE(QTest::qWaitFor([&] { return owner.downs.size() == 1; }, 60000));

  ::close(writer);  // unplugged: the device hangs up
  // Two seconds of the window's thread going on after it: a device polled without end would
  // take a core, or what the machine leaves of one.
  const testutil::WorkDone work;
  // CPU time of this thread over two seconds of waiting; 100 ms of 2000 ms is the 5 % bound.
  QTest::qWait(2000);
  EXPECT_LT(work.cpuMs(), 100) << "ms of CPU time in 2 s";  // under 5 %
  EXPECT_TRUE(QTest::qWaitFor([&] { return !lost.isEmpty(); }, 60000));
  EXPECT_EQ(lost, QList<unsigned>{0});
  EXPECT_FALSE(joy.ISOPEN());
  // The control already let the device go, so CLOSE must have nothing left to do.
  joy.CLOSE();  // harmless once let go
}

#include "timersjoystick_test.moc"
