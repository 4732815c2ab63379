// Start-up: the program from its start until its first window is painted, in a data folder
// filled from the installed data, beside two floors (bench_startup_floor): an empty Qt main
// window of the same size, and the same window showing the shell's menu titles and a status
// line. A window with any text reads the system's font configuration and fonts, which the
// empty window never does; the second floor pays that and no more (it reads no image-format
// plugins, as the program does not), so ours beside it is the program's own work.
// Each start is a process of its own; the time that counts is the user's wait, from the start
// until the window has painted (each child notes that moment on the system's monotonic clock,
// which the parent reads as well), and the time until the process has ended is reported beside
// it. A round starts the three in one order and then in the reverse (the order turns from round
// to round), and each side's time in a round is the mean of its two starts, so that no side
// always takes the place in a round that is slower on a shared machine. Every round's ratios
// and the medians are reported, with the time from main() to the window shown and the peak
// memory.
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

enum class Side { Ours, EmptyFloor, TextFloor };

// One start of ours or of a floor, in `folder`: the time until its window had painted and
// until it ended, and the time from main() to shown and the peak memory it printed (ours
// only). Negative times when it failed.
struct Start {
  double painted = -1;
  double wall = -1;
  double ms = -1;
  double peak = 0;
};

Start startOne(const QString& folder, Side side) {
  const bool floor = side != Side::Ours;
  Start s;
  QProcess child;
  child.setWorkingDirectory(folder);
  QElapsedTimer wall;
  wall.start();
  const qint64 started = monotonicNs();
  if (floor)
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_startup_floor"),
                side == Side::TextFloor ? QStringList{QStringLiteral("--with-text")} : QStringList{});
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
  if (startOne(dir.path(), Side::Ours).wall < 0) {
    std::printf("start-up: the first start, which sets the data folder up, failed\n");
    return 1;
  }
  const Side sides[3] = {Side::Ours, Side::EmptyFloor, Side::TextFloor};
  const char* names[3] = {"ours", "the empty window", "the window with text"};
  QList<double> painted[3], ended[3], oursByEmpty, oursByText, textByEmpty, shown;
  double peak = 0;
  QStringList eachEmpty, eachText;
  int whole = 0;
  for (int round = 1; round <= rounds; ++round) {
    // One order and then its reverse; the first place turns from round to round.
    int order[6];
    for (int i = 0; i < 3; ++i) order[i] = order[5 - i] = (round + i) % 3;
    Start sum[3];
    for (Start& s : sum) s.painted = s.wall = 0;
    bool failed = false;
    for (int i = 0; i < 6; ++i) {
      const int side = order[i];
      const Start s = startOne(dir.path(), sides[side]);
      if (s.wall < 0) {
        std::printf("start-up round %d: %s failed\n", round, names[side]);
        failed = true;
        break;
      }
      sum[side].painted += s.painted / 2;
      sum[side].wall += s.wall / 2;
      if (side == 0) {
        shown << s.ms;
        peak = std::max(peak, s.peak);
      }
    }
    if (failed) continue;
    ++whole;
    for (int side = 0; side < 3; ++side) {
      painted[side] << sum[side].painted;
      ended[side] << sum[side].wall;
    }
    oursByEmpty << sum[0].painted / sum[1].painted;
    oursByText << sum[0].painted / sum[2].painted;
    textByEmpty << sum[2].painted / sum[1].painted;
    eachEmpty << QString::number(oursByEmpty.last(), 'f', 2);
    eachText << QString::number(oursByText.last(), 'f', 2);
  }
  using benchkit::median;
  std::printf("start-up                 median of %d, time to painted: ours %.1f ms %.1f MiB | empty window %.1f ms | "
              "window with the shell's text %.1f ms | ours %.2fx the empty window (rounds %s), %.2fx the window with "
              "text (rounds %s); the window with text %.2fx the empty one | until ended: ours %.1f ms, empty %.1f ms, "
              "with text %.1f ms | main() to shown %.1f ms\n",
              whole, median(painted[0]), peak, median(painted[1]), median(painted[2]), median(oursByEmpty),
              eachEmpty.join(QLatin1Char(' ')).toUtf8().constData(), median(oursByText),
              eachText.join(QLatin1Char(' ')).toUtf8().constData(), median(textByEmpty), median(ended[0]),
              median(ended[1]), median(ended[2]), median(shown));
  return whole == rounds ? 0 : 1;
}
