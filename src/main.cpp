#include <QApplication>

#include "designers/common/bookmarks.h"
#include "shell/app.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Stationcraft"));
  // Designers make themselves known before the shell builds its menu.
  designers::registerBookmarks();
  shell::APP app;
  return app.START();
}
