#include "shell/shellapp.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QWidget>

#include "db/table.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/errorreport.h"
#include "gui/programstyle.h"
#include "gui/runtime.h"
#include "shell/splashscreen.h"
#include "shell/standardshellwindow.h"
#include "shell/upgrade.h"

namespace shell {

namespace {
QPointer<STANDARDSHELLWINDOW>& shellRef() {
  static QPointer<STANDARDSHELLWINDOW> s;
  return s;
}
QPointer<QWidget>& splashRef() {
  static QPointer<QWidget> s;
  return s;
}
}  // namespace

STANDARDSHELLWINDOW* OSHELL() { return shellRef().data(); }
void setOSHELL(STANDARDSHELLWINDOW* shell) { shellRef() = shell; }
QWidget* OSPLASH() { return splashRef().data(); }

int APP::START() {
  files::setDataFolder(QDir::currentPath());
  gui::runTime().century = true;
  gui::runTime().epoch = 2000;
  db::setHideDeleted(true);
  gui::installErrorReport();
  // Before the first window, so that every window takes it.
  QApplication::setStyle(new gui::ProgramStyle);

  if (!dataFolderWritable())
    gui::messageBox(nullptr, QStringLiteral("Stationcraft"),
                    QStringLiteral("The data folder %1 cannot be written. Layouts and preferences cannot be "
                                   "saved until it can.")
                        .arg(QDir::toNativeSeparators(files::dataFolder())),
                    gui::Icon::Warning);

  auto* shell = new STANDARDSHELLWINDOW(this);
  shell->setAttribute(Qt::WA_DeleteOnClose);
  setOSHELL(shell);
  // The upgrade question was closed: end without showing anything.
  if (QUITREQUESTED()) {
    delete shell;
    return 0;
  }
  shell->show();
  // The user started the program: its window takes the keys, from the terminal or launcher they
  // were in too. A window the program opens later never takes them from another program.
  shell->activateWindow();
  INITIALIZE();
  return EXEC();
}

void APP::INITIALIZE() {
  // The splash belongs to no window of the program.
  auto* splash = new SPLASHSCREEN(nullptr);
  splashRef() = splash;
  splash->SHOW();
}

}  // namespace shell
