#include <QApplication>

#include "programparts.h"
#include "shell/shellapp.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Stationcraft"));
  registerProgramParts();
  shell::APP app;
  return app.START();
}
