// Every test executable runs inside one QApplication on the offscreen platform.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include "gui/ask.h"
#include "gui/errorreport.h"
#include "gui/processend.h"
#include "support/skiplog.h"

namespace {

// Whether a thread the pool started is still in the process: Qt names its threads, and the
// name stays until the thread has run its last line.
bool aPoolThreadRemains() {
  QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("Thread (pooled)")) return true;
  }
  return false;
}

// The cases of an executable share its process, and some fork children that go on using Qt.
// A pool thread started by an earlier case is not in the child, so work the child hands to
// the pool (a large picture's conversion) would wait for it for ever: the pool's threads end
// before every fork. Ended is not yet gone: a thread the pool let go still runs its exit
// code (the sanitizers' clean-up takes their allocator's and thread list's locks), and a
// child forked then starts with that lock held and no thread to free it. So the fork also
// waits until those threads have left the process.
// Likewise a thread inside a library the program cannot stop (the look for scanners): the
// child would have its state, and its locks, without it.
void endPoolThreads() {
  QThreadPool::globalInstance()->waitForDone();
  QElapsedTimer waited;
  waited.start();
  while ((aPoolThreadRemains() || gui::threadsInForeignCode() > 0) && waited.elapsed() < 60000) ::usleep(1000);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  testutil::logSkippedCases(argv[0]);
  QApplication app(argc, argv);
  pthread_atfork(endPoolThreads, nullptr, nullptr);
  // A question that no test scripted (a start-up error report, say) is answered as closed
  // instead of waiting for a click that never comes; tests script their own on top.
  gui::ScriptedAsker unscripted;
  // Tables that cannot be opened are reported as the program reports them.
  gui::installErrorReport();
  // A case may end while a thread is still inside such a library: the process ends as the
  // program's does.
  return gui::endOfProcess(RUN_ALL_TESTS());
}
