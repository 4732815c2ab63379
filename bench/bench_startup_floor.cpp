// The floor of bench_startup: an empty Qt main window of the shell's size, shown, and the
// program ended at the first turn of its message loop after the window has painted once, as
// the program's own window has by then; that moment is printed on the monotonic clock
// ("PAINTED <ns>"), as the program's start prints it. With --with-text the window also shows
// the shell's four menu titles and a status line, so that it reads and uses the system's fonts
// as every window with text must. It links Qt Widgets alone.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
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
  Window window;
  window.resize(1000, 800);
  window.setWindowTitle(QStringLiteral("floor"));
  if (QCoreApplication::arguments().contains(QStringLiteral("--with-text"))) {
    for (const char* title : {"&Selection", "&Utilities", "&Help", "&Online"})
      window.menuBar()->addMenu(QString::fromLatin1(title));
    window.statusBar()->showMessage(QStringLiteral("12:00:00"));
  }
  window.show();
  quitWhenPainted(&window);
  return QApplication::exec();
}
