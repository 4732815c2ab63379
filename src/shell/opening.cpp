// The shell's commands behind the Selection and Utilities menus: opening designers, the kind
// preview, the graphics manager, the address list manager and the reference calendar.

#include <QDialog>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <functional>

#include "gui/ask.h"
#include "shell/app.h"
#include "shell/designer.h"
#include "shell/kindpreview.h"
#include "shell/kinds.h"
#include "shell/shellmenu.h"
#include "shell/shellwindow.h"

namespace shell {

namespace {
using Command = std::function<void(STANDARDSHELLWINDOW&)>;

const QHash<QString, Command>& openingCommands() {
  static const QHash<QString, Command> table = [] {
    QHash<QString, Command> t;
    for (const StationeryKind& k : kinds())
      t.insert(k.openCommand, [&k](STANDARDSHELLWINDOW& s) { s.openKind(k); });
    t.insert(QStringLiteral("OPENIMAGES"), [](STANDARDSHELLWINDOW& s) { s.OPENIMAGES(); });
    t.insert(QStringLiteral("VIEWIMAGES"), [](STANDARDSHELLWINDOW& s) { s.VIEWIMAGES(); });
    t.insert(QStringLiteral("EDITMERGE"), [](STANDARDSHELLWINDOW& s) { s.EDITMERGE(); });
    t.insert(QStringLiteral("OPENREFCAL"), [](STANDARDSHELLWINDOW& s) { s.OPENREFCAL(); });
    return t;
  }();
  return table;
}

const StationeryKind& kindNamed(const char* openCommand) { return *kindByOpenCommand(QLatin1String(openCommand)); }
}  // namespace

STANDARDSHELLMENU* STANDARDSHELLWINDOW::MENU() const { return qobject_cast<STANDARDSHELLMENU*>(menuWidget()); }

bool STANDARDSHELLWINDOW::answersOpening(const QString& name) const {
  return openingCommands().contains(name.toUpper());
}

bool STANDARDSHELLWINDOW::performOpening(const QString& name) {
  const auto it = openingCommands().constFind(name.toUpper());
  if (it == openingCommands().constEnd()) return false;
  it.value()(*this);
  return true;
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

void STANDARDSHELLWINDOW::OPENBINGO(const QVariant& p) { openKind(kindNamed("OPENBINGO"), p); }
void STANDARDSHELLWINDOW::OPENTICKETS(const QVariant& p) { openKind(kindNamed("OPENTICKETS"), p); }
void STANDARDSHELLWINDOW::OPENBOOKMARKS(const QVariant& p) { openKind(kindNamed("OPENBOOKMARKS"), p); }
void STANDARDSHELLWINDOW::OPENPAGENUM(const QVariant& p) { openKind(kindNamed("OPENPAGENUM"), p); }
void STANDARDSHELLWINDOW::OPENCALENDARS(const QVariant& p) { openKind(kindNamed("OPENCALENDARS"), p); }
void STANDARDSHELLWINDOW::OPENENVELOPES(const QVariant& p) { openKind(kindNamed("OPENENVELOPES"), p); }
void STANDARDSHELLWINDOW::OPENPOSTCARDS(const QVariant& p) { openKind(kindNamed("OPENPOSTCARDS"), p); }
void STANDARDSHELLWINDOW::OPENCARDS(const QVariant& p) { openKind(kindNamed("OPENCARDS"), p); }
void STANDARDSHELLWINDOW::OPENHANGERS(const QVariant& p) { openKind(kindNamed("OPENHANGERS"), p); }
void STANDARDSHELLWINDOW::OPENLABELS(const QVariant& p) { openKind(kindNamed("OPENLABELS"), p); }
void STANDARDSHELLWINDOW::OPENCOUPONS(const QVariant& p) { openKind(kindNamed("OPENCOUPONS"), p); }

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
