#include "shell/stddatawindow.h"

#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>

#include "print/printingdevice.h"
#include "shell/standardshellwindow.h"

namespace shell {

namespace {
std::unique_ptr<db::DBSERVER> serverFor(const QString& fileName, bool readOnly, std::unique_ptr<db::DBSERVER> given) {
  if (given) return given;
  auto server = std::make_unique<db::DBSERVER>();
  server->INIT(fileName, true, readOnly);
  return server;
}

const gui::CommandTable<STDDATAWINDOW>& commands() {
  static const gui::CommandTable<STDDATAWINDOW> table{
      {"FILEPRINT", &STDDATAWINDOW::FILEPRINT},
      {"FILECLOSE", &STDDATAWINDOW::FILECLOSE},
  };
  return table;
}
}  // namespace

STDDATAWINDOW::STDDATAWINDOW(STANDARDSHELLWINDOW* owner, const QString& fileName, bool readOnly,
                             std::unique_ptr<db::DBSERVER> server)
    : gui::DATAWINDOW(nullptr, serverFor(fileName, readOnly, std::move(server))), owner_(owner) {
  // The shell's menu serves every child window here: MDI children share the frame's menu bar.
  setWindowTitle(QStringLiteral("Browse Database: ") + fileName);
  setWindowIcon(programIcon());
}

STDDATAWINDOW::~STDDATAWINDOW() {
  if (owner_) owner_->REMOVECHILD(this);
}

bool STDDATAWINDOW::answers(const QString& name) const { return commands().has(name) || gui::DATAWINDOW::answers(name); }
bool STDDATAWINDOW::perform(const QString& name) {
  return commands().call(*this, name) || gui::DATAWINDOW::perform(name);
}

void STDDATAWINDOW::FILEPRINT() {
  if (!owner_ || !owner_->PRINTER()) return;
  QPrinter& printer = owner_->PRINTER()->printer();
  QPainter painter;
  if (!painter.begin(&printer)) return;
  // The window as it looks on screen, scaled to fit the page.
  const QImage shot = grab().toImage();
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QSize size = shot.size().scaled(page.size(), Qt::KeepAspectRatio);
  painter.drawImage(QRect(QPoint(0, 0), size), shot);
  painter.end();
}

void STDDATAWINDOW::FILECLOSE() {
  // The MDI frame closes with its window.
  if (QWidget* frame = parentWidget()) frame->close();
  else close();
}

void STANDARDSHELLWINDOW::NEWDATAWINDOW(const QString& fileName, bool readOnly) {
  auto* window = new STDDATAWINDOW(this, fileName, readOnly);
  if (!window->SERVER()->USED()) {
    // The run time's error report has told the user why.
    delete window;
    return;
  }
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->VIEWFORM();
  addChild(window)->show();
  addChildWindow(window);
}

}  // namespace shell
