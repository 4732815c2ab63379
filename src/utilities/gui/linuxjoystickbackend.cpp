/*
 * Reads the joystick devices directly. A one-off query opens the device, drains the events the
 * driver replays on open, and closes it again. A capture keeps its descriptor open, and a socket
 * notifier feeds each new event into readEvents. Captures live in captures_ keyed by id, and
 * readEvents turns each event into at most one message for the sink. It ends the capture when the
 * device reads as gone.
 */
#include "utilities/gui/linuxjoystickbackend.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace utilities {

JoystickBackend& JoystickBackend::standard() {
  static LinuxJoystickBackend backend;
  return backend;
}

LinuxJoystickBackend::LinuxJoystickBackend(QString deviceFolder) : folder_(std::move(deviceFolder)) {}

LinuxJoystickBackend::~LinuxJoystickBackend() {
  // Iterates a copy of the keys, since release removes entries from the map.
  for (unsigned id : captures_.keys()) release(id);
}

QString LinuxJoystickBackend::device(unsigned id) const { return folder_ + QStringLiteral("/js%1").arg(id); }

namespace {

// Applies one event to a state; TRUE when it was an axis or button we report.
void apply(const js_event& e, JoystickBackend::Position& s) {
  // Replayed initial events carry JS_EVENT_INIT; masking it lets them set the state like live
  // ones. Axes above 2 and buttons from 4 up are ignored.
  const int type = e.type & ~JS_EVENT_INIT;
  if (type == JS_EVENT_AXIS) {
    const unsigned v = LinuxJoystickBackend::mapAxis(e.value);
    if (e.number == 0) s.x = v;
    else if (e.number == 1) s.y = v;
    else if (e.number == 2) s.z = v;
  } else if (type == JS_EVENT_BUTTON && e.number < 4) {
    if (e.value) s.buttons |= 1u << e.number;
    else s.buttons &= ~(1u << e.number);
  }
}

}  // namespace

bool LinuxJoystickBackend::position(unsigned id, Position& out) {
  if (id > 1) return false;
  // A captured joystick already has its descriptor open and its tracked state is current, so
  // nothing is reopened.
  if (captures_.contains(id)) {
    out = captures_[id].state;
    return true;
  }
  const int fd = ::open(device(id).toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  Position s;
  // Axes the driver does not replay stay centred.
  s.x = s.y = s.z = 32767;
  js_event e;
  // Opening replays the current state as initial events.
  while (::read(fd, &e, sizeof e) == sizeof e) apply(e, s);
  ::close(fd);
  out = s;
  return true;
}

bool LinuxJoystickBackend::caps(unsigned id, Caps& out) {
  if (id > 1) return false;
  const int fd = ::open(device(id).toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  char axes = 0, buttons = 0;
  char name[128] = {};
  const bool ok = ::ioctl(fd, JSIOCGAXES, &axes) >= 0 && ::ioctl(fd, JSIOCGBUTTONS, &buttons) >= 0;
  if (::ioctl(fd, JSIOCGNAME(sizeof name - 1), name) < 0) name[0] = 0;
  ::close(fd);
  if (!ok) return false;
  out.axes = unsigned(uchar(axes));
  out.buttons = unsigned(uchar(buttons));
  out.maxAxes = 3;  // what is reported of a joystick: X, Y and Z
  out.maxButtons = 4;
  out.productName = QString::fromLocal8Bit(name);
  return true;
}

bool LinuxJoystickBackend::threshold(unsigned id, unsigned& out) {
  if (id > 1) return false;
  out = thresholds_[id];
  return true;
}

bool LinuxJoystickBackend::setThreshold(unsigned id, unsigned threshold) {
  if (id > 1) return false;
  thresholds_[id] = threshold;
  return true;
}

bool LinuxJoystickBackend::capture(unsigned id, Sink sink, Lost lost) {
  if (id > 1 || captures_.contains(id)) return false;
  Position start;
  // Fails early when the device cannot be opened; the replay on the new descriptor below then
  // brings the state up to date.
  if (!position(id, start)) return false;
  const int fd = ::open(device(id).toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  Capture& c = captures_[id];
  c.fd = fd;
  c.state = c.reported = start;
  c.sink = std::move(sink);
  c.lost = std::move(lost);
  js_event e;
  while (::read(fd, &e, sizeof e) == sizeof e) apply(e, c.state);  // the replayed state
  // The replay counts as already reported, so the first message comes from a real change.
  c.reported = c.state;
  c.notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
  QObject::connect(c.notifier, &QSocketNotifier::activated, c.notifier, [this, id] { readEvents(id); });
  return true;
}

void LinuxJoystickBackend::readEvents(unsigned id) {
  if (!captures_.contains(id)) return;
  Capture& c = captures_[id];
  js_event e;
  ssize_t n;
  while ((n = ::read(c.fd, &e, sizeof e)) == sizeof e) {
    const Position before = c.state;
    apply(e, c.state);
    const unsigned t = thresholds_[id];
    // Strictly greater than the threshold, so with the default 0 any change is reported; x and y
    // are reported together when either one passes.
    const auto beyond = [t](unsigned a, unsigned b) { return (a > b ? a - b : b - a) > t; };
    if (c.state.buttons != before.buttons) {
      const bool down = (c.state.buttons & ~before.buttons) != 0;
      const unsigned msg = (down ? MM_JOY1BUTTONDOWN : MM_JOY1BUTTONUP) + id;
      // Button changes are sent whatever the threshold, as "down" when any bit turned on. Example:
      // buttons 0b0001 to 0b0011 sends MM_JOY1BUTTONDOWN+id with wParam 3.
      c.sink(msg, c.state.buttons, c.state.x | (c.state.y << 16));
    } else if (beyond(c.state.x, c.reported.x) || beyond(c.state.y, c.reported.y)) {
      c.reported.x = c.state.x;
      c.reported.y = c.state.y;
      c.sink(MM_JOY1MOVE + id, c.state.buttons, c.state.x | (c.state.y << 16));
    } else if (beyond(c.state.z, c.reported.z)) {
      c.reported.z = c.state.z;
      c.sink(MM_JOY1ZMOVE + id, c.state.buttons, c.state.z);
    }
    if (!captures_.contains(id)) return;  // the sink released it
  }
  // End of file or an error other than "nothing yet": the device is gone (unplugged, or
  // its writer hung up). Its descriptor would stay readable for ever, so stop listening.
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
    // Copied before release, which takes the Capture out of the map and destroys its callback with
    // it.
    const Lost lost = captures_[id].lost;
    release(id);
    if (lost) lost();
  }
}

void LinuxJoystickBackend::release(unsigned id) {
  if (!captures_.contains(id)) return;
  Capture c = captures_.take(id);
  // The notifier goes first, so nothing watches the descriptor once it is closed and its number
  // may be reused.
  delete c.notifier;
  ::close(c.fd);
}

}  // namespace utilities
