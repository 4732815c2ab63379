#include "gui/shellwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "gui/statusbar.h"
#include "gui/windowkeys.h"

namespace gui {

SHELLWINDOW::SHELLWINDOW(QWidget* parent) : QMainWindow(parent) {
  // The windows it and its children open take the keys and give them back, with a window
  // manager or without.
  handKeysBetweenWindows();
  mdi_ = new QMdiArea(this);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  resize(1024, 720);
}

SHELLWINDOW::~SHELLWINDOW() = default;

STATUSBAR* SHELLWINDOW::ENABLESTATUSBAR() {
  if (!status_) {
    status_ = new STATUSBAR(this);
    setStatusBar(status_);
  }
  return status_;
}

QMdiSubWindow* SHELLWINDOW::addChild(QWidget* w) {
  QMdiSubWindow* sub = mdi_->addSubWindow(w);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  return sub;
}

bool SHELLWINDOW::CLOSEALLCHILDREN() {
  // Close one at a time: a child's close handler may open or close others.
  for (QMdiSubWindow* sub : mdi_->subWindowList()) sub->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (!sub->isHidden()) return false;
  return true;
}

void SHELLWINDOW::ENDWINDOW() {
  if (ending_) return;
  ending_ = true;
  close();
  QApplication::quit();
}

void SHELLWINDOW::ARRANGECHILDREN(int how) {
  switch (how) {
    case 1: mdi_->cascadeSubWindows(); break;
    case 2: mdi_->tileSubWindows(); break;
    default:
      for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->isMinimized()) sub->showMinimized();
      break;
  }
}

void SHELLWINDOW::CLOSE(QCloseEvent* e) { e->ignore(); }
void SHELLWINDOW::RESIZE(QResizeEvent* e) { QMainWindow::resizeEvent(e); }

void SHELLWINDOW::closeEvent(QCloseEvent* e) {
  if (ending_) {  // ENDWINDOW's own close
    e->accept();
    return;
  }
  CLOSE(e);
}

void SHELLWINDOW::resizeEvent(QResizeEvent* e) { RESIZE(e); }

}  // namespace gui
