// The shell's commands behind the Selection and Utilities menus: opening designers, the kind
// preview, the graphics manager, the address list manager and the reference calendar.

#include <QDialog>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include "gui/ask.h"
#include "shell/designerwindow.h"
#include "shell/shellapp.h"
#include "shell/shellmenu.h"
#include "shell/standardshellwindow.h"
#include "shell/stationerykind.h"
#include "shell/tsize.h"
#include "shell/utilitywindows.h"

namespace shell {

STANDARDSHELLMENU* STANDARDSHELLWINDOW::MENU() const { return qobject_cast<STANDARDSHELLMENU*>(menuWidget()); }

const gui::CommandTable<STANDARDSHELLWINDOW>& STANDARDSHELLWINDOW::openingCommands() {
  // The kinds' open commands are answered from the registered kinds (openByCommand).
  static const gui::CommandTable<STANDARDSHELLWINDOW> table{
      {"OPENIMAGES", [](STANDARDSHELLWINDOW& s) { s.OPENIMAGES(); }},
      {"VIEWIMAGES", [](STANDARDSHELLWINDOW& s) { s.VIEWIMAGES(); }},
      {"EDITMERGE", [](STANDARDSHELLWINDOW& s) { s.EDITMERGE(); }},
      {"OPENREFCAL", [](STANDARDSHELLWINDOW& s) { s.OPENREFCAL(); }},
  };
  return table;
}

bool STANDARDSHELLWINDOW::commandReady(const QString& name) const {
  if (const StationeryKind* k = kindByOpenCommand(name)) return hasDesigner(k->designerClass);
  const QString n = name.toUpper();
  const UtilityWindows& w = utilityWindows();
  if (n == QLatin1String("OPENIMAGES") || n == QLatin1String("VIEWIMAGES")) return bool(w.DLGIMAGES);
  if (n == QLatin1String("EDITMERGE")) return w.DLGFILESELECT && w.MERGEEDIT;
  if (n == QLatin1String("OPENREFCAL")) return bool(w.REFCAL);
  return answers(name);
}

bool STANDARDSHELLWINDOW::openByCommand(const QString& name, const QVariant& openParameter) {
  const StationeryKind* k = kindByOpenCommand(name);
  if (!k) return false;
  openKind(*k, openParameter);
  return true;
}

void STANDARDSHELLWINDOW::openKind(const StationeryKind& kind, const QVariant& openParameter) {
  removePreview();
  openDesigner(kind.designerClass, openParameterOr(openParameter, kind));
}

void STANDARDSHELLWINDOW::openDesigner(const QString& designerClass, const QString& openParameter) {
  const DesignerFactory factory = designerFactory(designerClass);
  if (designerClass.isEmpty() || !factory) return;  // the kind's designer is not part of the program yet
  // The designer runs its layout selection before the factory returns.
  DesignerWindow* designer = factory(this, openParameter);
  if (!designer) return;
  if (designer->givenUp()) {
    // The user cancelled the layout selection: nothing is shown or listed.
    delete designer;
    return;
  }
  addChild(designer);
  designer->show();
  addChildWindow(designer);
  SETRECENT();
}

void STANDARDSHELLWINDOW::removePreview() {
  if (OMSHOW) delete OMSHOW.data();
  OMSHOW = nullptr;
}

void STANDARDSHELLWINDOW::MENUSELECT(const QString& name) {
  // Qt's own menu handling has shown the item's description in the status bar already.
  if (toolBar_ && toolBar_->isVisibleTo(this)) return;  // a designer is open
  if (QWidget* splash = OSPLASH()) delete splash;
  const StationeryKind* k = kindByOpenCommand(name);
  removePreview();
  if (!k || k->row < 0) return;
  auto* preview = new TSIZE(this, k->preview);
  OMSHOW = preview;
  // Left edge 220, top edge 17 pixels lower for each row, measured in the MDI area.
  const QRect area = mdiArea()->geometry();
  preview->move(area.left() + 220, area.top() + 17 * k->row + 2);
  preview->show();
  preview->raise();
}

void STANDARDSHELLWINDOW::OPENIMAGES() {
  if (!OIMGR) {
    if (!utilityWindows().DLGIMAGES) return;
    OIMGR = utilityWindows().DLGIMAGES(nullptr, {});
    if (!OIMGR) return;
  }
  // The graphics manager stays usable beside the designers, which take drops from it.
  OIMGR->show();
  OIMGR->raise();
  OIMGR->activateWindow();
}

void STANDARDSHELLWINDOW::VIEWIMAGES() {
  if (!utilityWindows().DLGIMAGES) return;
  QPointer<QWidget> w = utilityWindows().DLGIMAGES(this, {QString(), true});
  if (!w) return;
  if (auto* dialog = qobject_cast<QDialog*>(w.data())) gui::asker().dialog(*dialog);
  delete w.data();
}

void STANDARDSHELLWINDOW::EDITMERGE(const QVariant& file) {
  const QString given = file.typeId() == QMetaType::QString ? file.toString() : QString();
  if (inEditMerge_) {
    // The address editor's "&Return" asks for the file selection again: the loop below brings it
    // back once the editor has ended, so modal loops never pile up.
    editAgain_ = true;
    editAgainFile_ = given;
    return;
  }
  const UtilityWindows& w = utilityWindows();
  if (!w.DLGFILESELECT || !w.MERGEEDIT) return;
  inEditMerge_ = true;
  QString preselect = given;
  for (;;) {
    const AddressFileChoice choice = w.DLGFILESELECT(this, preselect.trimmed().isEmpty() ? QString() : preselect);
    if (!choice.LSELECT) break;
    editAgain_ = false;
    w.MERGEEDIT(this, choice.CDATAFILE);
    if (!editAgain_) break;
    preselect = editAgainFile_;
  }
  inEditMerge_ = false;
  editAgain_ = false;
}

void STANDARDSHELLWINDOW::OPENREFCAL() {
  if (!utilityWindows().REFCAL) return;
  QWidget* calendar = utilityWindows().REFCAL(this);
  if (!calendar) return;
  calendar->setAttribute(Qt::WA_DeleteOnClose);
  calendar->show();
}

}  // namespace shell
