// Start-up: the program from its start until its first window is painted, in a data folder
// filled from the installed data, beside the floor: bench_startup_floor, an empty Qt main
// window of the same size shown and painted the same way. Each start is a process of its
// own; the time that counts is the user's wait, from the start until the window has painted
// (each child notes that moment on the system's monotonic clock, which the parent reads as
// well), and the time until the process has ended is reported beside it. A round starts the
// two as A B B A (which goes first alternates between rounds) and compares their sums, so
// that neither always takes the place in a round that is slower on a shared machine. Every
// round's ratio and the medians are reported, with the time from main() to the window shown
// and the peak memory.
//
// With --floor-with-text the floor's window also shows the shell's menu titles and a status
// line: the fonts any window with text needs are then read on both sides, and what is left
// between the two is the program's own work.
//
//   bench_startup <installed data folder> [--rounds N] [--floor-with-text]     (default 5 rounds)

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
#include <ctime>

#include "benchkit.h"
#include "programparts.h"
#include "shell/shellapp.h"
#include "shell/standardshellwindow.h"

namespace {

QElapsedTimer& sinceMain() {
  static QElapsedTimer t;
  return t;
}

// The system's monotonic clock, which parent and child share.
qint64 monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Waits, a turn of the message loop at a time, until `shown` answers TRUE, then notes the
// time (since main() and on the monotonic clock) and ends the loop with `quit`.
void whenShown(std::function<bool()> shown, std::function<void()> quit, double* ms, qint64* at) {
  QTimer::singleShot(0, [shown, quit, ms, at] {
    if (!shown()) return whenShown(shown, quit, ms, at);
    *at = monotonicNs();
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

// One start, in this process: prints "STARTED <ms> <peak MiB>" and "PAINTED <monotonic ns>".
int startOnce(int argc, char** argv) {
  QApplication qapp(argc, argv);
  Paints paints;
  qapp.installEventFilter(&paints);
  double ms = -1;
  qint64 paintedAt = 0;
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
    whenShown(painted, [&app] { app.QUIT(); }, &ms, &paintedAt);
    rc = app.START();
  }
  std::printf("STARTED %.2f %.1f\nPAINTED %lld\n", ms, benchkit::peakMiB(), static_cast<long long>(paintedAt));
  return ms >= 0 ? rc : 1;
}

// One start of ours or of the floor, in `folder`: the time until its window had painted and
// until it ended, and the time from main() to shown and the peak memory it printed (ours
// only). Negative times when it failed.
struct Start {
  double painted = -1;
  double wall = -1;
  double ms = -1;
  double peak = 0;
};

Start startOne(const QString& folder, bool floor, const QStringList& floorArgs) {
  Start s;
  QProcess child;
  child.setWorkingDirectory(folder);
  QElapsedTimer wall;
  wall.start();
  const qint64 started = monotonicNs();
  if (floor) child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_startup_floor"), floorArgs);
  else child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--once")});
  // A start that waits on a question (a data folder that is not an installed one) never
  // paints: it fails after a minute instead of holding the benchmark for good.
  if (!child.waitForFinished(60000)) {
    std::fprintf(stderr, "%s did not end within a minute: %s\n", floor ? "the floor" : "ours",
                 child.readAllStandardError().constData());
    child.kill();
    child.waitForFinished(-1);
    return s;
  }
  if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) return s;
  const double wallMs = wall.nsecsElapsed() / 1e6;
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> parts = line.split(' ');
    if (line.startsWith("PAINTED ")) {
      const qint64 at = parts.value(1).toLongLong();
      if (at > started) s.painted = (at - started) / 1e6;
    } else if (line.startsWith("STARTED ")) {
      s.ms = parts.value(1).toDouble();
      s.peak = parts.value(2).toDouble();
    }
  }
  if (s.painted >= 0) s.wall = wallMs;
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
  QStringList floorArgs;
  if (args.removeAll(QStringLiteral("--floor-with-text")) > 0) floorArgs << QStringLiteral("--with-text");
  if (args.isEmpty()) {
    std::fprintf(stderr, "usage: %s <installed data folder> [--rounds N] [--floor-with-text]\n", argv[0]);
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
  if (startOne(dir.path(), false, floorArgs).wall < 0) {
    std::printf("start-up: the first start, which sets the data folder up, failed\n");
    return 1;
  }
  QList<double> ours, floor, oursEnd, floorEnd, ratios, endRatios, shown;
  double peak = 0;
  QStringList each;
  for (int round = 1; round <= rounds; ++round) {
    // A B B A: each side takes the first and the last place once, the floor first in even rounds.
    const bool oursFirst = round % 2;
    Start runs[4];
    bool failed = false;
    for (int i = 0; i < 4; ++i) {
      const bool isOurs = (i == 0 || i == 3) == oursFirst;
      runs[i] = startOne(dir.path(), !isOurs, floorArgs);
      if (runs[i].wall < 0) {
        std::printf("start-up round %d: %s failed\n", round, isOurs ? "ours" : "the floor");
        failed = true;
        break;
      }
    }
    if (failed) continue;
    const Start& a1 = oursFirst ? runs[0] : runs[1];
    const Start& a2 = oursFirst ? runs[3] : runs[2];
    const Start& b1 = oursFirst ? runs[1] : runs[0];
    const Start& b2 = oursFirst ? runs[2] : runs[3];
    ours << (a1.painted + a2.painted) / 2;
    floor << (b1.painted + b2.painted) / 2;
    oursEnd << (a1.wall + a2.wall) / 2;
    floorEnd << (b1.wall + b2.wall) / 2;
    ratios << ours.last() / floor.last();
    endRatios << oursEnd.last() / floorEnd.last();
    shown << a1.ms << a2.ms;
    peak = std::max({peak, a1.peak, a2.peak});
    each << QString::number(ratios.last(), 'f', 2);
  }
  std::printf("%-24s median of %lld: ours %7.1f ms %7.1f MiB | floor %7.1f ms | %5.2fx time to painted (rounds %s) | "
              "until ended: ours %.1f ms, floor %.1f ms, %.2fx | main() to shown %.1f ms\n",
              floorArgs.isEmpty() ? "start-up" : "start-up (floor w/ text)", static_cast<long long>(ratios.size()),
              benchkit::median(ours), peak, benchkit::median(floor),
              benchkit::median(ratios), each.join(QLatin1Char(' ')).toUtf8().constData(), benchkit::median(oursEnd),
              benchkit::median(floorEnd), benchkit::median(endRatios), benchkit::median(shown));
  return ratios.size() == rounds ? 0 : 1;
}
