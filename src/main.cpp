/*
 * Builds the Qt application inside a scope, so it is destroyed before the shell's exit code
 * reaches endOfProcess.
 */
#include <QApplication>

#include "gui/processend.h"
#include "programparts.h"
#include "shell/shellapp.h"

int main(int argc, char** argv) {
  int code = 0;
  {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stationcraft"));
    registerProgramParts();
    shell::APP app;
    code = app.START();
  }
  return gui::endOfProcess(code);
}
