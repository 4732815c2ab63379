// Every test executable runs inside one QApplication on the offscreen platform.
#include <QApplication>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <pthread.h>

#include "gui/ask.h"
#include "gui/errorreport.h"

namespace {

// The cases of an executable share its process, and some fork children that go on using Qt.
// A pool thread started by an earlier case is not in the child, so work the child hands to
// the pool (a large picture's conversion) would wait for it for ever: the pool's threads end
// before every fork.
void endPoolThreads() { QThreadPool::globalInstance()->waitForDone(); }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  pthread_atfork(endPoolThreads, nullptr, nullptr);
  // A question that no test scripted (a start-up error report, say) is answered as closed
  // instead of waiting for a click that never comes; tests script their own on top.
  gui::ScriptedAsker unscripted;
  // Tables that cannot be opened are reported as the program reports them.
  gui::installErrorReport();
  return RUN_ALL_TESTS();
}
