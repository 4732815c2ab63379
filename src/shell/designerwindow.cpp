#include "shell/designerwindow.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolBar>

#include "gui/statusbar.h"
#include "richedit/richedit20.h"
#include "shell/shellmenu.h"
#include "shell/standardshellwindow.h"
#include "shell/stationerykind.h"

namespace shell {

namespace {
QHash<QString, DesignerFactory>& factories() {
  static QHash<QString, DesignerFactory> f;
  return f;
}
}  // namespace

void registerDesigner(const QString& designerClass, DesignerFactory factory) {
  if (factory) factories().insert(designerClass.toUpper(), std::move(factory));
  else factories().remove(designerClass.toUpper());
}

bool hasDesigner(const QString& designerClass) { return factories().contains(designerClass.toUpper()); }

DesignerFactory designerFactory(const QString& designerClass) {
  return factories().value(designerClass.toUpper());
}

DesignerWindow::DesignerWindow(STANDARDSHELLWINDOW* owner, const QString& designerClass,
                               const QString& openParameter)
    : owner_(owner), class_(designerClass.toUpper()), parameter_(openParameter) {
  NKEY = keyOf(openParameter);
  // The canvas objects below the shell tell the designers apart by this.
  setProperty("designerClass", class_);
}

DesignerWindow::~DesignerWindow() {
  if (owner_) owner_->REMOVECHILD(this);
}

STANDARDSHELLWINDOW* DesignerWindow::owner() const { return owner_.data(); }

int DesignerWindow::keyOf(const QString& openParameter) {
  if (openParameter.size() < 5 || openParameter.at(4).isSpace()) return -1;
  const QChar c = openParameter.at(4);
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.digitValue() : 0;
}

DesignerWindow::Last& DesignerWindow::last(const QString& designerClass) {
  static QHash<QString, Last> values;
  return values[designerClass.toUpper()];
}

void DesignerWindow::RTFSETFONT(QWidget* control, int code) {
  auto* edit = qobject_cast<richedit::RICHEDIT20*>(control);
  if (!edit || !owner_) return;
  edit->CTEXT = edit->VALUE();
  owner_->applyFontChange(*edit, code);
}

const StationeryKind* DesignerWindow::kind() const { return kindOfDesigner(class_, CFORMAT.trimmed()); }

void DesignerWindow::giveUp() {
  CFORMAT.clear();
  givenUp_ = true;
  hide();
}

void DesignerWindow::layoutChosen() {
  if (!owner_) return;
  if (const StationeryKind* k = kind()) {
    // Kept, so that closing enables this very item even when the form then fails to load.
    disabledItem_ = k->menuId;
    if (STANDARDSHELLMENU* menu = owner_->MENU()) menu->DISABLEITEM(k->menuId);
  }
  if (QToolBar* bar = owner_->TOOLBAR()) bar->show();
}

void DesignerWindow::finishOpening(const QString& layoutName) {
  Last& l = last(class_);
  l.CLASTLAYOUT = layoutName;
  l.CLASTFORMAT = CFORMAT;
}

void DesignerWindow::closeEvent(QCloseEvent* e) {
  if (closed_) {  // already on its way out
    e->accept();
    return;
  }
  if (!QUERYCLOSE()) {
    e->ignore();
    return;
  }
  e->accept();
  closed_ = true;
  CLOSE();
}

void DesignerWindow::CLOSE() {
  QPointer<STANDARDSHELLWINDOW> shell = owner_.data();
  const StationeryKind* k = kind();
  const int item = disabledItem_ ? disabledItem_ : (k ? k->menuId : 0);
  if (shell && item)
    if (STANDARDSHELLMENU* menu = shell->MENU()) menu->ENABLEITEM(item);
  if (shell && shell->STATUSBAR_()) {
    shell->STATUSBAR_()->setPermanentText(QStringLiteral(" "));
    shell->STATUSBAR_()->setControlText(QString());
  }

  // Destroy the window with its MDI frame. The deletion is posted before the reopening below, so
  // the old window is gone (and off the shell's list) when the layout selection comes back.
  auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (frame) frame->deleteLater();
  else deleteLater();

  if (!shell || !k || CFORMAT.trimmed().isEmpty() || NKEY > 0 || shell->LQUITING) return;
  // The form a window of this kind opened last; a class that serves several kinds shares
  // that memory, and another kind's form is no choice for this one.
  QString format = last(class_).CLASTFORMAT.trimmed();
  if (format.isEmpty() || kindOfDesigner(class_, format) != k) format = CFORMAT.trimmed();
  QMetaObject::invokeMethod(
      shell.data(),
      [shell, k, format] {
        // Exit may have started meanwhile: a quitting shell opens nothing.
        if (shell && !shell->LQUITING && !shell->ended()) shell->openKind(*k, format);
      },
      Qt::QueuedConnection);
}

}  // namespace shell
