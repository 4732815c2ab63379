/*
 * Keeps one open descriptor and notifier per captured joystick, while queries about an uncaptured
 * one reopen the device each time.
 */
#pragma once
// Joysticks 0 and 1 through the Linux joystick API (/dev/input/js0, js1): axes 0, 1
// and 2 are X, Y and Z, raw -32767..32767 mapped to 0..65535; buttons 0..3.

#include <QMap>
#include <QString>

#include "utilities/gui/joystickbackend.h"

class QSocketNotifier;

namespace utilities {

class LinuxJoystickBackend : public JoystickBackend {
 public:
  explicit LinuxJoystickBackend(QString deviceFolder = QStringLiteral("/dev/input"));
  ~LinuxJoystickBackend() override;
  unsigned deviceCount() override { return 2; }
  bool position(unsigned id, Position& out) override;
  bool caps(unsigned id, Caps& out) override;
  bool threshold(unsigned id, unsigned& out) override;
  bool setThreshold(unsigned id, unsigned threshold) override;
  bool capture(unsigned id, Sink sink, Lost lost) override;
  void release(unsigned id) override;

  // Example: raw -32767 gives 0, 0 gives 32767, and 32767 gives 65535; -32768 is clamped to -32767
  // first. qint64 keeps the product from overflowing int.
  static unsigned mapAxis(int raw) { return unsigned((qint64(qBound(-32767, raw, 32767)) + 32767) * 65535 / 65534); }

 private:
  struct Capture {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    Position state, reported;
    Sink sink;
    Lost lost;
  };
  QString device(unsigned id) const;
  void readEvents(unsigned id);
  QString folder_;
  // Per joystick, in mapped units, and not tied to a capture, so a value that is set holds for
  // later captures.
  unsigned thresholds_[2] = {0, 0};
  QMap<unsigned, Capture> captures_;
};

}  // namespace utilities
