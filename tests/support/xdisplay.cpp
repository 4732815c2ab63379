#include "support/xdisplay.h"

#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace testutil {

namespace {

constexpr char kMarker[] = "STN_REAL_X_SERVER";

// The name xdotool knows `key` by, with its modifiers; `keys` is how many keys it presses.
QString xdotoolName(int key, Qt::KeyboardModifiers modifiers, int& keys) {
  QString name;
  switch (key) {
    case Qt::Key_Tab: name = "Tab"; break;
    case Qt::Key_Backtab: name = "Tab", modifiers |= Qt::ShiftModifier; break;
    case Qt::Key_Delete: name = "Delete"; break;
    case Qt::Key_Backspace: name = "BackSpace"; break;
    case Qt::Key_Escape: name = "Escape"; break;
    case Qt::Key_Left: name = "Left"; break;
    case Qt::Key_Right: name = "Right"; break;
    case Qt::Key_Up: name = "Up"; break;
    case Qt::Key_Down: name = "Down"; break;
    case Qt::Key_Menu: name = "Menu"; break;
    case Qt::Key_PageDown: name = "Page_Down"; break;
    case Qt::Key_PageUp: name = "Page_Up"; break;
    case Qt::Key_Home: name = "Home"; break;
    case Qt::Key_End: name = "End"; break;
    case Qt::Key_Return: name = "Return"; break;
    default:
      if (key >= Qt::Key_F1 && key <= Qt::Key_F12) name = QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
      else name = QString(QChar(key)).toLower();
  }
  keys = 1;
  for (const auto& [modifier, prefix] : {std::pair{Qt::ShiftModifier, "shift+"}, std::pair{Qt::AltModifier, "alt+"},
                                         std::pair{Qt::ControlModifier, "ctrl+"}})
    if (modifiers & modifier) name.prepend(QLatin1String(prefix)), ++keys;
  return name;
}

// Counts the events of one kind the X server sends this process (a key press, a button's
// release), as they arrive and before Qt hands them on (a shortcut, or a window a dialog blocks,
// takes a key that no widget then sees). Qt takes the pointer through the input extension, whose
// events come as generic ones; the keyboard as the core protocol's.
class EventsFromServer : public QAbstractNativeEventFilter {
 public:
  enum Kind { KeyPress, ButtonRelease };
  explicit EventsFromServer(Kind kind) : kind_(kind) {
    if (kind == ButtonRelease) inputOpcode_ = inputExtensionOpcode();
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~EventsFromServer() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  EventsFromServer(const EventsFromServer&) = delete;
  EventsFromServer& operator=(const EventsFromServer&) = delete;
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    // The kind is the first byte, the send-event bit aside.
    const int kind = e->response_type & 0x7f;
    if (kind_ == KeyPress ? kind == XCB_KEY_PRESS : kind == XCB_BUTTON_RELEASE) ++count;
    if (kind_ == ButtonRelease && kind == XCB_GE_GENERIC && inputOpcode_ >= 0) {
      const auto* g = static_cast<const xcb_ge_generic_event_t*>(message);
      if (g->extension == inputOpcode_ && g->event_type == kXIButtonRelease) ++count;
    }
    return false;
  }
  int count = 0;

 private:
  static constexpr int kXIButtonRelease = 5;
  // The input extension's number on this process's connection; -1 where it has none.
  static int inputExtensionOpcode() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return -1;
    static const char name[] = "XInputExtension";
    xcb_query_extension_reply_t* r =
        xcb_query_extension_reply(c, xcb_query_extension(c, sizeof name - 1, name), nullptr);
    const int opcode = r && r->present ? r->major_opcode : -1;
    std::free(r);
    return opcode;
  }
  Kind kind_;
  int inputOpcode_ = -1;
};

// `program` started in the background with `args`, its output thrown away, `extra` (NAME=VALUE)
// over this process's environment and `keep` (an open descriptor) given to it as descriptor 3.
pid_t start(const QString& program, const QStringList& args, const QStringList& extra = {}, int keep = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (keep >= 0) posix_spawn_file_actions_adddup2(&actions, keep, 3);
  std::vector<QByteArray> words{program.toLocal8Bit()};
  for (const QString& a : args) words.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const std::vector<QByteArray> environment = environmentWith(extra);
  std::vector<char*> envp;
  for (const QByteArray& e : environment) envp.push_back(const_cast<char*>(e.constData()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

bool alive(pid_t pid) {
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, WNOHANG) == 0;
}

void stop(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  QElapsedTimer waited;
  waited.start();
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (waited.elapsed() > 5000) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return;
    }
    QThread::msleep(10);
  }
}

}  // namespace

QString XDisplay::missingProgram() {
  for (const char* program : {"Xvfb", "openbox", "xdotool"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) return QString::fromLatin1(program);
  return {};
}

XDisplay::XDisplay(bool windowManager) {
  if (const QString missing = missingProgram(); !missing.isEmpty()) {
    failure_ = missing + QStringLiteral(" is not installed");
    return;
  }
  // The server picks a free display and writes its number to the descriptor it is given.
  int number[2];
  if (::pipe2(number, O_CLOEXEC) != 0) {
    failure_ = QStringLiteral("no pipe");
    return;
  }
  // Without auto-repeat: on a busy machine xdotool may be held up between a key's press and
  // its release for longer than the repeat delay, and one key would arrive as several.
  server_ = start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("3"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                   QStringLiteral("-r")},
                  {}, number[1]);
  ::close(number[1]);
  QByteArray told;
  for (pollfd fd{number[0], POLLIN, 0}; server_ > 0 && !told.contains('\n');) {
    const int ready = ::poll(&fd, 1, 60000);
    if (ready < 0 && errno == EINTR) continue;
    char buffer[32];
    const ssize_t k = ready > 0 ? ::read(number[0], buffer, sizeof buffer) : 0;
    if (k <= 0) break;
    told.append(buffer, k);
  }
  ::close(number[0]);
  if (!told.contains('\n')) {
    failure_ = QStringLiteral("Xvfb did not start");
    return;
  }
  const QString display = QLatin1Char(':') + QString::fromLatin1(told.trimmed());
  if (!windowManager) {
    display_ = display;
    return;
  }
  // The window manager says it manages the screen by running its start-up command.
  QTemporaryDir marks;
  const QString started = marks.filePath(QStringLiteral("started"));
  manager_ = start(QStringLiteral("openbox"),
                   {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("touch ") + started},
                   {QStringLiteral("DISPLAY=") + display});
  QElapsedTimer waited;
  waited.start();
  while (alive(manager_) && !QFile::exists(started) && waited.elapsed() < 60000) QThread::msleep(20);
  if (!QFile::exists(started)) {
    failure_ = QStringLiteral("openbox did not start on ") + display;
    return;
  }
  display_ = display;
}

XDisplay::~XDisplay() {
  stop(manager_);
  stop(server_);
}

ProcessResult XDisplay::runCases(const QString& gtestFilter, int seconds) const {
  return run(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + gtestFilter}, {}, seconds,
             {QStringLiteral("DISPLAY=") + display_, QStringLiteral("QT_QPA_PLATFORM=xcb"),
              QString::fromLatin1(kMarker) + QStringLiteral("=1")});
}

bool onRealXServer() { return qEnvironmentVariable(kMarker) == QLatin1String("1"); }

void expectCasesPassOnX(const QString& gtestFilter, int cases, bool windowManager) {
  if (onRealXServer()) GTEST_SKIP() << "this is the run on the X server";
  XDisplay x(windowManager);
  if (!x.running()) GTEST_SKIP() << "no X server" << (windowManager ? " with a window manager" : "") << ": "
                                 << x.failure().toStdString();
  const ProcessResult r = x.runCases(gtestFilter);
  const QString out = QString::fromLocal8Bit(r.out + r.err);
  EXPECT_EQ(r.exitCode, 0) << out.toStdString();
  const QString passed = cases == 1 ? QStringLiteral("[  PASSED  ] 1 test.") : QStringLiteral("[  PASSED  ] %1 tests.").arg(cases);
  EXPECT_TRUE(out.contains(passed)) << out.toStdString();
}

namespace {

xcb_connection_t* connectionOf(void* display) { return static_cast<xcb_connection_t*>(display); }

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

xcb_window_t rootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

}  // namespace

OtherXClient::OtherXClient() {
  if (!onRealXServer()) {
    failure_ = QStringLiteral("not on a real X server");
    return;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    failure_ = QStringLiteral("no connection to the X server");
    return;
  }
  display_ = c;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  window_ = xcb_generate_id(c);
  const uint32_t values[] = {screen->white_pixel};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, xcb_window_t(window_), screen->root, 700, 560, 200, 120, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
  const char title[] = "Another program";
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window_), XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      sizeof title - 1, title);
  xcb_map_window(c, xcb_window_t(window_));
  // A window manager maps it once it has framed it.
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xcb_window_t(window_)), nullptr);
    const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    if (viewable) break;
    if (waited.elapsed() > 60000) {
      failure_ = QStringLiteral("its window was not mapped");
      return;
    }
    QThread::msleep(10);
  }
  xcb_generic_error_t* error =
      xcb_request_check(c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_POINTER_ROOT, xcb_window_t(window_),
                                                       XCB_CURRENT_TIME));
  std::free(error);
  if (error || !holdsKeys()) failure_ = QStringLiteral("its window did not get the keyboard");
}

OtherXClient::~OtherXClient() {
  if (display_) xcb_disconnect(connectionOf(display_));
}

bool OtherXClient::holdsKeys() const {
  if (!display_) return false;
  xcb_connection_t* c = connectionOf(display_);
  xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  const bool holds = r && r->focus == xcb_window_t(window_);
  std::free(r);
  return holds;
}

bool OtherXClient::syncWithWindowManager() {
  if (!display_) return false;
  xcb_connection_t* c = connectionOf(display_);
  const xcb_window_t root = rootOf(c);
  xcb_get_property_reply_t* wm = xcb_get_property_reply(
      c, xcb_get_property(c, 0, root, atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1), nullptr);
  const bool managed = wm && xcb_get_property_value_length(wm) > 0;
  std::free(wm);
  if (!managed) return true;  // the server has done all it was asked, in order
  // The manager answers a request for a new window's frame extents by setting them on it.
  const xcb_window_t probe = xcb_generate_id(c);
  const uint32_t mask[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, mask);
  const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
  xcb_client_message_event_t ask{};
  ask.response_type = XCB_CLIENT_MESSAGE;
  ask.format = 32;
  ask.window = probe;
  ask.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&ask));
  xcb_flush(c);
  bool answered = false;
  QElapsedTimer waited;
  waited.start();
  while (!answered && waited.elapsed() < 60000) {
    xcb_generic_event_t* e = xcb_poll_for_event(c);
    if (!e) {
      QThread::msleep(5);
      continue;
    }
    if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
      const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
      answered = p->window == probe && p->atom == extents;
    }
    std::free(e);
  }
  xcb_destroy_window(c, probe);
  xcb_flush(c);
  return answered;
}

QString pressAsUser(int key, Qt::KeyboardModifiers modifiers) {
  if (onRealXServer()) {
    int keys = 0;
    const QString name = xdotoolName(key, modifiers, keys);
    const EventsFromServer presses(EventsFromServer::KeyPress);
    const ProcessResult r = run(QStringLiteral("xdotool"), {QStringLiteral("key"), name});
    if (r.exitCode != 0) return QStringLiteral("xdotool failed: ") + QString::fromLocal8Bit(r.err);
    // Until the server's events for every key of it have reached this process, however long a
    // busy machine takes; then Qt hands on what it has taken in.
    if (!QTest::qWaitFor([&] { return presses.count >= keys; }, 60000))
      return QStringLiteral("the server sent this program no press of ") + name;
    QCoreApplication::processEvents();
    return {};
  }
  // A popup's own part that takes its keys (a box's list), else the popup itself (a menu).
  QWidget* popup = QApplication::activePopupWidget();
  QWidget* to = popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : QApplication::focusWidget();
  if (!to) to = QApplication::activeWindow();
  if (!to) return QStringLiteral("no window has the keyboard");
  QTest::keyClick(to, Qt::Key(key), modifiers);
  return {};
}

QString clickAsUser(QWidget* widget, QPoint at) {
  if (onRealXServer()) {
    const QPoint global = widget->mapToGlobal(at);
    // The server takes the move before the click, both from one client; waiting for the move
    // (--sync) would wait for ever where the pointer is there already.
    const EventsFromServer releases(EventsFromServer::ButtonRelease);
    const ProcessResult r = run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                                            QString::number(global.y()), QStringLiteral("click"),
                                                            QStringLiteral("1")});
    if (r.exitCode != 0) return QStringLiteral("xdotool failed: ") + QString::fromLocal8Bit(r.err);
    // Until the click's release has reached this process, however long a busy machine takes;
    // then Qt hands on what it has taken in.
    if (!QTest::qWaitFor([&] { return releases.count > 0; }, 60000))
      return QStringLiteral("the server sent this program no click");
    QCoreApplication::processEvents();
    return {};
  }
  QTest::mouseClick(widget, Qt::LeftButton, {}, at);
  return {};
}

}  // namespace testutil
