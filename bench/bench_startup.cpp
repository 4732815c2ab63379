// Start-up: the whole process, from its start until it ends at the first turn of the message
// loop with the shell window and its splash shown and painted, in a data folder filled from
// the installed data, beside the floor: bench_startup_floor, an empty Qt main window of the
// same size shown and painted the same way. Each is started afresh several times; the medians
// of the wall times are reported, with the time from main() to the window shown and the peak memory.
//
//   bench_startup <installed data folder> [runs]     (default 15 runs)

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstring>

#include "benchkit.h"
#include "programparts.h"
#include "shell/shellapp.h"
#include "shell/standardshellwindow.h"

namespace {

QElapsedTimer& sinceMain() {
  static QElapsedTimer t;
  return t;
}

// Waits, a turn of the message loop at a time, until `shown` answers TRUE, then notes the
// time and ends the loop with `quit`.
void whenShown(std::function<bool()> shown, std::function<void()> quit, double* ms) {
  QTimer::singleShot(0, [shown, quit, ms] {
    if (!shown()) return whenShown(shown, quit, ms);
    *ms = sinceMain().nsecsElapsed() / 1e6;
    quit();
  });
}

// Notes the windows that have painted.
class Paints : public QObject {
 public:
  QSet<const QWidget*> windows;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && object->isWidgetType()) windows.insert(static_cast<QWidget*>(object)->window());
    return false;
  }
};

// One start, in this process: prints "STARTED <ms> <peak MiB>".
int startOnce(int argc, char** argv) {
  QApplication qapp(argc, argv);
  Paints paints;
  qapp.installEventFilter(&paints);
  double ms = -1;
  int rc = 0;
  {
    QApplication::setApplicationName(QStringLiteral("Stationcraft"));
    registerProgramParts();
    shell::APP app;
    // The program turns its loop while it starts (the splash): the end is asked for once
    // the shell window and the splash have painted, and the program's own loop then ends at once.
    const auto painted = [&paints] {
      return shell::OSHELL() && shell::OSPLASH() && paints.windows.contains(shell::OSHELL()) &&
             paints.windows.contains(shell::OSPLASH());
    };
    whenShown(painted, [&app] { app.QUIT(); }, &ms);
    rc = app.START();
  }
  std::printf("STARTED %.2f %.1f\n", ms, benchkit::peakMiB());
  return ms >= 0 ? rc : 1;
}

struct Runs {
  QList<double> wall;
  QList<double> ms;
  double peak = 0;
};

Runs runMany(const QString& folder, bool floor, int runs) {
  Runs r;
  const QString floorProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_startup_floor");
  for (int i = 0; i < runs; ++i) {
    QProcess child;
    child.setWorkingDirectory(folder);
    QElapsedTimer wall;
    wall.start();
    if (floor) child.start(floorProgram, {});
    else child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--once")});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) continue;
    r.wall << wall.nsecsElapsed() / 1e6;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
      if (!line.startsWith("STARTED ")) continue;
      const QList<QByteArray> parts = line.split(' ');
      r.ms << parts.value(1).toDouble();
      r.peak = std::max(r.peak, parts.value(2).toDouble());
    }
  }
  return r;
}

double median(QList<double> v) {
  if (v.isEmpty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  sinceMain().start();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc > 1 && std::strcmp(argv[1], "--once") == 0) return startOnce(argc, argv);
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <installed data folder> [runs]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  QTemporaryDir dir;
  const QDir installed(QString::fromLocal8Bit(argv[1]));
  QDirIterator it(installed.absolutePath(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString from = it.next();
    const QString to = dir.filePath(installed.relativeFilePath(from));
    QDir().mkpath(QFileInfo(to).path());
    QFile::copy(from, to);
  }
  // The first start upgrades the folder; the ones measured start as every later day does.
  runMany(dir.path(), false, 1);
  const Runs ours = runMany(dir.path(), false, runs);
  const Runs floor = runMany(dir.path(), true, runs);
  const double a = median(ours.wall), b = median(floor.wall);
  std::printf("%-28s ours %7.1f ms %7.1f MiB | floor %7.1f ms | %5.2fx time | main() to shown %.1f ms | %lld of %d "
              "starts\n",
              "start-up", a, ours.peak, b, b > 0 ? a / b : 0.0, median(ours.ms), static_cast<long long>(ours.wall.size()),
              runs);
  return ours.wall.size() == runs && floor.wall.size() == runs ? 0 : 1;
}
