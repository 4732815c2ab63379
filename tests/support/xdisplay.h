#pragma once
// A real X server with a window manager for the tests of keys, focus and windows: the
// offscreen platform has no window manager and takes keys another way, so a key that works
// there may do nothing on a desktop. Xvfb on a free display with openbox managing it; the
// test executable runs the cases again there as a child.

#include <QPoint>
#include <QString>
#include <qnamespace.h>
#include <QStringList>
#include <sys/types.h>

class QWidget;

#include "support/programrun.h"

namespace testutil {

class XDisplay {
 public:
  // Starts the server and, unless told not to, the window manager; running() says whether
  // they came up. Without one, nobody gives a window the keyboard but the program itself.
  explicit XDisplay(bool windowManager = true);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // The programs it needs, on the PATH: empty when all are there, else the first missing.
  static QString missingProgram();

  bool running() const { return !display_.isEmpty(); }
  // ":N"; empty when it did not start.
  const QString& display() const { return display_; }
  // Why it did not start.
  const QString& failure() const { return failure_; }

  // This test executable run again on the display under the xcb platform with `gtestFilter`.
  ProcessResult runCases(const QString& gtestFilter, int seconds = 900) const;

 private:
  pid_t server_ = -1;
  pid_t manager_ = -1;
  QString display_;
  QString failure_;
};

// True in a child that XDisplay::runCases started.
bool onRealXServer();

// The body of a test that runs the cases `gtestFilter` picks again on Xvfb, with openbox unless
// `windowManager` is false: all `cases` of them must pass there. It skips in that run itself
// and where no server starts.
void expectCasesPassOnX(const QString& gtestFilter, int cases, bool windowManager = true);

// A window of another program holding the keyboard, as a terminal the user types in does: a
// client of the X server of its own, on the display the cases run on. Only on a real X server.
class OtherXClient {
 public:
  // Opens the window and gives it the keyboard; failure() says why not.
  OtherXClient();
  ~OtherXClient();
  OtherXClient(const OtherXClient&) = delete;
  OtherXClient& operator=(const OtherXClient&) = delete;

  const QString& failure() const { return failure_; }
  // True while the server's keyboard focus is on its window.
  bool holdsKeys() const;
  // Returns once a window manager, where one runs, has dealt with every window mapped and every
  // activation asked for before the call: it answers a request of this client's made after them.
  // False when it did not answer in time.
  bool syncWithWindowManager();

 private:
  void* display_ = nullptr;
  unsigned long window_ = 0;
  QString failure_;
};

// `key` with `modifiers` pressed as the user presses it: on a real X server typed by xdotool into
// whatever window has the keyboard; under offscreen sent to the open popup (its part that takes
// the keys, as a box's list), else the focus widget, else the active window. Empty when pressed, else why not.
QString pressAsUser(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A left click at `at` in `widget` as the user clicks: on a real X server by xdotool, under
// offscreen sent to the widget. Empty when clicked, else why not.
QString clickAsUser(QWidget* widget, QPoint at);

}  // namespace testutil
