// The floor of bench_startup: an empty Qt main window of the shell's size, shown, and the
// program ended at the first turn of its message loop after the window has painted once, as
// the program's own window has by then; that moment is printed on the monotonic clock
// ("PAINTED <ns>"), as the program's start prints it. With --with-text the window also shows
// the shell's four menu titles and a status line, so that it reads and uses the system's fonts
// as every window with text must; like the program, it reads no image-format plugins for the
// menu bar's overflow button, which does not show. It links Qt Widgets alone.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

class Window : public QMainWindow {
 public:
  bool painted = false;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QMainWindow::paintEvent(event);
    painted = true;
  }
};

// The overflow button's icon, read from Qt's resources, would have every image-format plugin
// loaded to find the one that reads it; the program defers it, and so the floor leaves it out.
class NoOverflowIcon : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) return {};
    return QProxyStyle::standardIcon(icon, option, widget);
  }
};

void quitWhenPainted(const Window* window) {
  QTimer::singleShot(0, [window] {
    if (!window->painted) return quitWhenPainted(window);
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::printf("PAINTED %lld\n", static_cast<long long>(ts.tv_sec) * 1000000000 + ts.tv_nsec);
    QApplication::quit();
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const bool withText = QCoreApplication::arguments().contains(QStringLiteral("--with-text"));
  if (withText) QApplication::setStyle(new NoOverflowIcon);
  Window window;
  // About the shell's size (its largest form with the bars), within the screen as the shell keeps it.
  QSize size(1000, 800);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() - QSize(8, 32));
  window.resize(size);
  window.setWindowTitle(QStringLiteral("floor"));
  if (withText) {
    for (const char* title : {"&Selection", "&Utilities", "&Help", "&Online"})
      window.menuBar()->addMenu(QString::fromLatin1(title));
    window.statusBar()->showMessage(QStringLiteral("12:00:00"));
  }
  window.show();
  quitWhenPainted(&window);
  return QApplication::exec();
}
