#include "shell/standardshellwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include "files/datafolder.h"
#include "files/workfile.h"
#include "gui/ask.h"
#include "gui/errorreport.h"
#include "gui/statusbar.h"
#include "imaging/zeltwain.h"
#include "layouts/formats.h"
#include "print/printingdevice.h"
#include "shell/backup.h"
#include "shell/dataupgrade.h"
#include "shell/fileversion.h"
#include "shell/replacementset.h"
#include "shell/shellapp.h"
#include "shell/shellmenu.h"
#include "shell/stationerykind.h"
#include "shell/sysset.h"
#include "shell/upgrade.h"

namespace shell {

namespace {
const gui::CommandTable<STANDARDSHELLWINDOW>& commands() {
  static const gui::CommandTable<STANDARDSHELLWINDOW> table = gui::CommandTable<STANDARDSHELLWINDOW>{
      {"FILEEXIT", &STANDARDSHELLWINDOW::FILEEXIT},
      {"CLOSEALL", &STANDARDSHELLWINDOW::CLOSEALL},
      {"FILEOPEN", &STANDARDSHELLWINDOW::FILEOPEN},
      {"FILEPRINTERSETUP", &STANDARDSHELLWINDOW::FILEPRINTERSETUP},
      {"REINDEXFILES", &STANDARDSHELLWINDOW::REINDEXFILES},
      {"WINDOWCASCADE", &STANDARDSHELLWINDOW::WINDOWCASCADE},
      {"WINDOWICON", &STANDARDSHELLWINDOW::WINDOWICON},
      {"WINDOWTILE", &STANDARDSHELLWINDOW::WINDOWTILE},
      {"HELPINDEX", &STANDARDSHELLWINDOW::HELPINDEX},
      {"WEBFAQS", &STANDARDSHELLWINDOW::WEBFAQS},
      {"WEB1", &STANDARDSHELLWINDOW::WEB1},
      {"WEB2", &STANDARDSHELLWINDOW::WEB2},
      {"WEB3", &STANDARDSHELLWINDOW::WEB3},
      {"WEB4", &STANDARDSHELLWINDOW::WEB4},
      {"WEB5", &STANDARDSHELLWINDOW::WEB5},
      {"WEB6", &STANDARDSHELLWINDOW::WEB6},
      {"WEB7", &STANDARDSHELLWINDOW::WEB7},
      {"WEB8", &STANDARDSHELLWINDOW::WEB8},
      {"WEB9", &STANDARDSHELLWINDOW::WEB9},
      {"WEB10", &STANDARDSHELLWINDOW::WEB10},
      {"WEB11", &STANDARDSHELLWINDOW::WEB11},
      {"HELPUSINGHELP", &STANDARDSHELLWINDOW::HELPUSINGHELP},
      {"HELPCONTENTS", &STANDARDSHELLWINDOW::HELPCONTENTS},
      {"OPENQUICKHELP", &STANDARDSHELLWINDOW::OPENQUICKHELP},
      {"MAINQUICKHELP", &STANDARDSHELLWINDOW::MAINQUICKHELP},
      {"HELPABOUTDIALOG", &STANDARDSHELLWINDOW::HELPABOUTDIALOG},
      // The About item names the dialog class; creating and showing it is this method's work.
      {"HELPABOUT", &STANDARDSHELLWINDOW::HELPABOUTDIALOG},
      {"SYSTEMSET", &STANDARDSHELLWINDOW::SYSTEMSET},
      {"GETLAST5", &STANDARDSHELLWINDOW::GETLAST5},
      {"OPENITEM1", &STANDARDSHELLWINDOW::OPENITEM1},
      {"OPENITEM2", &STANDARDSHELLWINDOW::OPENITEM2},
      {"OPENITEM3", &STANDARDSHELLWINDOW::OPENITEM3},
      {"OPENITEM4", &STANDARDSHELLWINDOW::OPENITEM4},
      {"OPENITEM5", &STANDARDSHELLWINDOW::OPENITEM5},
      {"SAVEDATAFILES", &STANDARDSHELLWINDOW::SAVEDATAFILES},
      {"GETDATAFILES", &STANDARDSHELLWINDOW::GETDATAFILES},
  }.add(STANDARDSHELLWINDOW::openingCommands());
  return table;
}
}  // namespace

QIcon programIcon() {
  // A small stack of stationery: a card over a sheet, with a few lines of type.
  QPixmap pm(64, 64);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 60, 90), 2));
  p.setBrush(QColor(250, 250, 245));
  p.drawRect(QRectF(10, 6, 36, 48));
  p.setBrush(QColor(245, 249, 185));
  p.drawRect(QRectF(22, 22, 34, 36));
  p.setPen(QPen(QColor(180, 40, 40), 3));
  for (int y = 32; y <= 48; y += 8) p.drawLine(28, y, 50, y);
  p.end();
  return QIcon(pm);
}

STANDARDSHELLWINDOW::STANDARDSHELLWINDOW(APP* owner) : owner_(owner) {
  canvas::setTextFormatSink(this);
  // Rich-text controls need no library loading here: Qt's text engine is always there.
  childWindows_.clear();
  CVER = READFILEVERSION(programFile()).PRODUCTVERSION;

  ENABLESTATUSBAR()->DISPLAYTIME();
  auto* menu = new STANDARDSHELLMENU(this);
  registerDesignerCommands(menu);
  setMenuBar(menu);

  helpDisplay_ = files::exists(files::inDataFolder(QStringLiteral("sc_help.chm")));

  setWindowIcon(programIcon());

  const QString ini = files::inDataFolder(QStringLiteral("init.ini"));
  if (QFileInfo(ini).isFile()) QFile::remove(ini);

  if (!CVER.isEmpty()) CVER = QStringLiteral(" - (Version ") + CVER + QStringLiteral(")");
  setWindowTitle(QStringLiteral("Stationcraft") + CVER);

  // "Abort" in a table error report ends the program the way Exit does, so every changed
  // layout is asked about first, and then at once.
  gui::setEndHandler([this] { endFromErrorReport(); });
  POSTINIT();
}

void STANDARDSHELLWINDOW::endFromErrorReport() {
  if (!isVisible()) {
    // Still starting: nothing is open that could hold unsaved work, and the start checks
    // for the request after each of its steps.
    if (owner_) owner_->QUIT();
    return;
  }
  // The save questions first, while the failing job waits below; then the program ends
  // without going back to that job.
  FILEEXIT();
  if (ended()) gui::endProgramNow();
  // A designer kept its window: the program goes on.
}

STANDARDSHELLWINDOW::~STANDARDSHELLWINDOW() {
  destroying_ = true;
  if (canvas::textFormatSink() == this) canvas::setTextFormatSink(nullptr);
  gui::setEndHandler({});
  // Designers call REMOVECHILD as they go: let them while this object is still whole.
  const auto subs = mdiArea()->subWindowList();
  qDeleteAll(subs);
  // A designer closed a moment ago has left the MDI list but waits for its deferred delete.
  CLOSEALL();
}

bool STANDARDSHELLWINDOW::POSTINIT() {
  // A replacement of data files that a killed run left half done is finished or undone
  // before anything opens a table.
  REPAIRREPLACEMENTS(this);
  // Work files of a run that was killed; a copy of the program running on this folder keeps its own.
  files::removeDeadWorkFiles(files::dataFolder());
  // The picture library: scans, the graphics manager and the bingo free spot keep their
  // files there, so a data folder without it gets an empty one.
  QDir(files::dataFolder()).mkpath(QStringLiteral("assets"));
  UPGRADEPREFERENCES();
  // A folder that cannot be written (the start has said so) cannot take the tables of an
  // update: they are offered at a start that can.
  const bool upgrade = dataFolderWritable();
  if ((owner_ && owner_->QUITREQUESTED()) || (upgrade && !UPGRADEDATA(this)) ||
      (owner_ && owner_->QUITREQUESTED())) {
    // The question was closed: the program ends with the forms and layouts untouched.
    ENDWINDOW();
    if (owner_) owner_->QUIT();
    return false;
  }
  REBUILDRECENT(*this);
  fitLargestCanvas();
  return true;
}

void STANDARDSHELLWINDOW::fitLargestCanvas() {
  QSize largest;
  layouts::FORMATS forms(std::nullopt, std::nullopt, /*readOnly=*/true);
  if (forms.USED())
    for (forms.GOTOP(); !forms.EOF_(); forms.SKIP())
      largest = largest.expandedTo(QSize(int(forms.SWID()), int(forms.SHIG())));
  forms.CLOSE();
  if (largest.isEmpty()) return;
  // Round the canvas: the designer's own frame in the area (as its opening allows for) and
  // the window's bars, the tool bar's two bands among them though it shows only with a designer.
  const int bars = (menuBar() ? menuBar()->sizeHint().height() : 0) +
                   (statusBar() ? statusBar()->sizeHint().height() : 0) + 2 * 34;
  QSize want = largest + QSize(16, 40) + QSize(4, 4 + bars);
  want = want.expandedTo(size());
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
    // The window manager's frame takes some of the screen besides.
    const QRect room = s->availableGeometry();
    want = want.boundedTo(room.size() - QSize(8, 32));
    QRect placed(QPoint(), want);
    placed.moveCenter(room.center());
    move(placed.topLeft());
  }
  resize(want);
}

void STANDARDSHELLWINDOW::SAVEDATAFILES() { shell::SAVEDATAFILES(*this); }
void STANDARDSHELLWINDOW::GETDATAFILES() { shell::GETDATAFILES(*this); }

void STANDARDSHELLWINDOW::SYSTEMSET() {
  SYSSET dialog(this);
  gui::asker().dialog(dialog);
}

bool STANDARDSHELLWINDOW::answers(const QString& name) const {
  return commands().has(name) || kindByOpenCommand(name) || gui::SHELLWINDOW::answers(name);
}

bool STANDARDSHELLWINDOW::perform(const QString& name) {
  return commands().call(*this, name) || openByCommand(name) || gui::SHELLWINDOW::perform(name);
}

void STANDARDSHELLWINDOW::FILEEXIT() {
  if (ended()) return;
  if (imaging::ZELTWAIN::SCANNING()) {
    // A scan runs inside its owner's window: the scan's loop takes the request, ends,
    // releases the scanner and passes the request on, which brings us back here.
    QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
    return;
  }
  LQUITING = true;
  if (!CLOSEALLCHILDREN()) {
    // A designer kept its window (unsaved work, or a print run): the program goes on.
    LQUITING = false;
    return;
  }
  ENDWINDOW();
}

void STANDARDSHELLWINDOW::CLOSE(QCloseEvent* e) {
  e->ignore();
  FILEEXIT();
}

void STANDARDSHELLWINDOW::RESIZE(QResizeEvent* e) {
  gui::SHELLWINDOW::RESIZE(e);
  if (QWidget* splash = OSPLASH()) splash->close();
}

void STANDARDSHELLWINDOW::addChildWindow(QWidget* window) {
  if (window && !childWindows_.contains(window)) childWindows_.append(window);
}

void STANDARDSHELLWINDOW::REMOVECHILD(QWidget* window) {
  childWindows_.removeOne(window);
  SETRECENT();
  if (childWindows_.isEmpty() && toolBar_) toolBar_->hide();
}

void STANDARDSHELLWINDOW::CLOSEALL() {
  while (!childWindows_.isEmpty()) {
    QWidget* w = childWindows_.first();
    const qsizetype before = childWindows_.size();
    // Its destruction removes it through REMOVECHILD; its MDI frame goes with it.
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    if (frame) delete frame;
    else delete w;
    if (childWindows_.size() == before) childWindows_.removeFirst();
  }
}

void STANDARDSHELLWINDOW::DOOPENFILE(const QString& name, bool readOnly) {
  if (name.size() > 3 && name.right(4).toUpper() == QLatin1String(".DBF")) {
    NEWDATAWINDOW(name, readOnly);
    return;
  }
  gui::messageBox(this, QStringLiteral("File Open Error"),
                  QStringLiteral("Cannot open ") + name + QStringLiteral(" - Not a DBF file"), gui::Icon::Warning);
}

void STANDARDSHELLWINDOW::DROP(QDropEvent* event) {
  if (!event || !event->mimeData()) return;
  for (const QUrl& url : event->mimeData()->urls()) {
    const QString path = url.toLocalFile();
    if (!path.isEmpty() && QFileInfo(path).isFile()) DOOPENFILE(path, false);
  }
}

void STANDARDSHELLWINDOW::FILEOPEN() {
  gui::FileQuestion q;
  q.owner = this;
  q.caption = QStringLiteral("Open");
  q.folder = files::dataFolder();
  q.filter = QStringLiteral("Tables (*.dbf *.DBF)");
  const gui::FileAnswer a = gui::asker().file(q);
  if (!a.path.isEmpty()) DOOPENFILE(a.path, a.readOnly);
}

print::PRINTINGDEVICE* STANDARDSHELLWINDOW::PRINTER() const {
  if (!printer_) printer_ = std::make_unique<print::PRINTINGDEVICE>();
  return printer_.get();
}

void STANDARDSHELLWINDOW::FILEPRINTERSETUP() { PRINTER()->SETUP(this); }
void STANDARDSHELLWINDOW::WINDOWCASCADE() { ARRANGECHILDREN(1); }
void STANDARDSHELLWINDOW::WINDOWICON() { ARRANGECHILDREN(0); }
void STANDARDSHELLWINDOW::WINDOWTILE() { ARRANGECHILDREN(2); }

}  // namespace shell
