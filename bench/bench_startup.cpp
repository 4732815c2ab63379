// Start-up: the whole process, from its start until it ends at the first turn of the message
// loop with the shell window and its splash shown and painted, in a data folder filled from
// the installed data, beside the floor: bench_startup_floor, an empty Qt main window of the
// same size shown and painted the same way. Each is started afresh several times, the two by
// turns (which goes first alternates), so that neither always meets a warmer or a busier
// machine; every round's ratio and the medians of the wall times are reported, with the time
// from main() to the window shown and the peak memory.
//
//   bench_startup <installed data folder> [--rounds N]     (default 5 rounds)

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

// One start of ours or of the floor, in `folder`: its wall time, and the time from main() to
// shown and the peak memory it printed (ours only). A negative wall time when it failed.
struct Start {
  double wall = -1;
  double ms = -1;
  double peak = 0;
};

Start startOne(const QString& folder, bool floor) {
  Start s;
  QProcess child;
  child.setWorkingDirectory(folder);
  QElapsedTimer wall;
  wall.start();
  if (floor) child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_startup_floor"), {});
  else child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--once")});
  if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) return s;
  s.wall = wall.nsecsElapsed() / 1e6;
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    if (!line.startsWith("STARTED ")) continue;
    const QList<QByteArray> parts = line.split(' ');
    s.ms = parts.value(1).toDouble();
    s.peak = parts.value(2).toDouble();
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  sinceMain().start();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc > 1 && std::strcmp(argv[1], "--once") == 0) return startOnce(argc, argv);
  QCoreApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments().mid(1);
  const int rounds = benchkit::takeRounds(args);
  if (args.isEmpty()) {
    std::fprintf(stderr, "usage: %s <installed data folder> [--rounds N]\n", argv[0]);
    return 2;
  }
  QTemporaryDir dir;
  const QDir installed(args[0]);
  QDirIterator it(installed.absolutePath(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString from = it.next();
    const QString to = dir.filePath(installed.relativeFilePath(from));
    QDir().mkpath(QFileInfo(to).path());
    QFile::copy(from, to);
  }
  // The first start upgrades the folder; the ones measured start as every later day does.
  startOne(dir.path(), false);
  QList<double> ours, floor, ratios, shown;
  double peak = 0;
  QStringList each;
  for (int round = 1; round <= rounds; ++round) {
    Start a, b;
    if (round % 2) {
      a = startOne(dir.path(), false);
      b = startOne(dir.path(), true);
    } else {
      b = startOne(dir.path(), true);
      a = startOne(dir.path(), false);
    }
    if (a.wall < 0 || b.wall < 0) {
      std::printf("start-up round %d: %s failed\n", round, a.wall < 0 ? "ours" : "the floor");
      continue;
    }
    ours << a.wall;
    floor << b.wall;
    ratios << a.wall / b.wall;
    shown << a.ms;
    peak = std::max(peak, a.peak);
    each << QString::number(a.wall / b.wall, 'f', 2);
  }
  std::printf("%-24s median of %lld: ours %7.1f ms %7.1f MiB | floor %7.1f ms | %5.2fx time (rounds %s) | main() to "
              "shown %.1f ms\n",
              "start-up", static_cast<long long>(ratios.size()), benchkit::median(ours), peak, benchkit::median(floor),
              benchkit::median(ratios), each.join(QLatin1Char(' ')).toUtf8().constData(), benchkit::median(shown));
  return ratios.size() == rounds ? 0 : 1;
}
