// Every test executable runs inside one QApplication on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

#include "gui/ask.h"
#include "gui/errorreport.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // A question that no test scripted (a start-up error report, say) is answered as closed
  // instead of waiting for a click that never comes; tests script their own on top.
  gui::ScriptedAsker unscripted;
  // Tables that cannot be opened are reported as the program reports them.
  gui::installErrorReport();
  return RUN_ALL_TESTS();
}
