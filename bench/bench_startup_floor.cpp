// The floor of bench_startup: an empty Qt main window of the shell's size, shown, and the
// program ended at the first turn of its message loop. It links Qt Widgets alone.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(1000, 800);
  window.setWindowTitle(QStringLiteral("floor"));
  window.show();
  QTimer::singleShot(0, [] { QApplication::quit(); });
  return QApplication::exec();
}
