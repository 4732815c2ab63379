/*
 * Builds the shell's main menu bar, where every popup and command is registered under a numeric id
 * and a command name, both stored as properties on its QAction and kept in items_ for lookup by
 * id. Choosing a command calls run, which asks the owning shell window first and otherwise the
 * active designer sub-window. Hovering any item, or closing a top-level popup, reports the item's
 * command name, or an empty one, to the shell's MENUSELECT. Accelerator entries give keys to
 * registered items by id. A second, simpler menu bar has its own accelerator table and wires its
 * commands straight to the shell.
 */
#include "shell/shellmenu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProxyStyle>
#include <QStyle>
#include <QToolBar>

#include "shell/designerwindow.h"
#include "shell/standardshellwindow.h"
#include "shell/stationerykind.h"

namespace shell {

namespace {
// Property keys under which registerItem stores id, command name and help context on each action;
// idOf, nameOf and helpContextOf read them back, so both sides must use these same keys.
const char* const kId = "stnMenuId";
const char* const kName = "stnCommand";
const char* const kHelp = "stnHelpContext";

// Disabled items take the highlight too, as the menus the program was designed for do: moving over
// a kind whose designer is open (or not yet part of the program) still moves the preview along.
class HighlightDisabled : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    // Returning 1 lets a disabled item become the active one, so hovered still fires for it and
    // MENUSELECT still hears about it.
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};
}  // namespace

STANDARDSHELLMENU_ACCELERATOR::STANDARDSHELLMENU_ACCELERATOR() {
  // The id matches the Exit command registered in the constructor, which is how the constructor
  // finds the action that gets this key.
  entries_.append({QKeySequence(Qt::ALT | Qt::Key_F4), 27639, QStringLiteral("FILEEXIT")});
}

STANDARDSHELLMENU::STANDARDSHELLMENU(STANDARDSHELLWINDOW* owner) : QMenuBar(owner), owner_(owner) {
  setObjectName(QStringLiteral("StandardShellMenu"));

  QMenu* selection = addPopup(nullptr, 27624, QStringLiteral("&Selection"), QStringLiteral("FILE"), {},
                              QStringLiteral("File"));
  for (const StationeryKind& k : kinds()) {
    // Kinds with a negative row get no item; every other kind gets one that is enabled only when
    // its designer class is present.
    if (k.row < 0) continue;
    QAction* a = addCommand(selection, k.menuId, k.caption, k.openCommand);
    a->setEnabled(hasDesigner(k.designerClass));
  }
  selection->addSeparator();
  QMenu* recent = addPopup(selection, 27636, QStringLiteral("Re&cent Selections"),
                           QStringLiteral("SELECTION_RECENT_SELECTIONS"));
  // Stands where the recent selections go until the list is built; it runs nothing.
  QAction* placeholder = recent->addAction(QStringLiteral("selections"));
  // Registered with runs FALSE, so choosing it dispatches nothing even if it were enabled.
  registerItem(placeholder, 27637, QStringLiteral("SELECTION_RECENT_SELECTIONS_SELECTIONS"), {}, {}, false);
  placeholder->setEnabled(false);
  selection->addSeparator();
  addCommand(selection, 27639, QStringLiteral("E&xit\tAlt+F4"), QStringLiteral("FILEEXIT"),
             QStringLiteral("End of application"), QStringLiteral("File_Exit"));

  QMenu* utilities = addPopup(nullptr, 27640, QStringLiteral("&Utilities"), QStringLiteral("WINDOW"),
                              QStringLiteral("Arrange child windows"));
  addCommand(utilities, 27641, QStringLiteral("&Preferences"), QStringLiteral("SYSTEMSET"));
  addCommand(utilities, 27642, QStringLiteral("&Graphics Manager"), QStringLiteral("OPENIMAGES"));
  addCommand(utilities, 27643, QStringLiteral("&Address List Manager"), QStringLiteral("EDITMERGE"));
  addCommand(utilities, 27644, QStringLiteral("&Backup"), QStringLiteral("SAVEDATAFILES"));
  addCommand(utilities, 27645, QStringLiteral("&Restore"), QStringLiteral("GETDATAFILES"));
  addCommand(utilities, 27646, QStringLiteral("&Calendar Reference"), QStringLiteral("OPENREFCAL"));

  QMenu* help = addPopup(nullptr, 27647, QStringLiteral("&Help"), QStringLiteral("HELP"));
  addCommand(help, 27648, QStringLiteral("&Search Index"), QStringLiteral("HELPINDEX"),
             QStringLiteral("Index of help"), QStringLiteral("Help_Index"));
  addCommand(help, 27649, QStringLiteral("&FAQs"), QStringLiteral("WEBFAQS"));
  addCommand(help, 27650, QStringLiteral("&About"), QStringLiteral("HELPABOUT"));

  QMenu* online = addPopup(nullptr, 27651, QStringLiteral("&Online"), QStringLiteral("ONLINE"));
  addCommand(online, 27652, QStringLiteral("&Home"), QStringLiteral("WEB1"));
  addCommand(online, 27653, QStringLiteral("&What's New?"), QStringLiteral("WEB2"));
  addCommand(online, 27654, QStringLiteral("Software &Updates"), QStringLiteral("WEB3"));

  // Commands whose method or window is not there yet stay disabled; the kind items were set above.
  for (auto it = items_.constBegin(); it != items_.constEnd(); ++it) {
    QAction* a = it.value();
    // Popups, kind items and items already disabled are skipped; any other command is enabled only
    // when the shell reports it ready, and stays disabled when there is no owner.
    if (a->menu() || kindByMenuId(it.key()) || !a->isEnabled()) continue;
    a->setEnabled(owner_ && owner_->commandReady(nameOf(a)));
  }

  // Each entry's key goes to the action with the same id; an id with no registered item is
  // skipped. WindowShortcut keeps the key working whenever the shell's window is active, without
  // the menu open.
  for (const auto& entry : accelerator_.entries())
    if (QAction* a = item(entry.id)) {
      a->setShortcut(entry.key);
      a->setShortcutContext(Qt::WindowShortcut);
    }

  // The highlight of the bar's titles and of every item reaches the shell's MENUSELECT.
  connect(this, &QMenuBar::hovered, this, [this](QAction* a) {
    // On the bar, hovered gives a top-level title's action, so MENUSELECT receives the popup's
    // registered name.
    if (owner_) owner_->MENUSELECT(nameOf(a));
  });
  for (QMenu* m : {selection, utilities, help, online}) watchHighlight(m, true);
  // The recent popup is not top-level, so closing it sends no empty MENUSELECT; the Selection
  // popup's own closing does that.
  watchHighlight(recent, false);
}

void STANDARDSHELLMENU::watchHighlight(QMenu* menu, bool top) {
  // One style object, parented to the bar so it is deleted with it, is created on first use and
  // shared by every watched menu.
  if (!highlightStyle_) {
    highlightStyle_ = new HighlightDisabled;
    highlightStyle_->setParent(this);
  }
  menu->setStyle(highlightStyle_);
  connect(menu, &QMenu::hovered, this, [this](QAction* a) {
    // owner_ is a QPointer, so a hover after the shell is gone is ignored.
    if (owner_) owner_->MENUSELECT(nameOf(a));
  });
  // A menu closed without a command ends the highlight like any item that is no kind.
  if (top)
    connect(menu, &QMenu::aboutToHide, this, [this] {
      if (owner_) owner_->MENUSELECT(QString());
    });
}

QMenu* STANDARDSHELLMENU::addPopup(QMenu* parent, int id, const QString& caption, const QString& name,
                                   const QString& description, const QString& helpContext) {
  // With no parent the popup becomes a top-level title on the bar.
  QMenu* m = parent ? parent->addMenu(caption) : addMenu(caption);
  registerItem(m->menuAction(), id, name, description, helpContext, false);
  return m;
}

QAction* STANDARDSHELLMENU::addCommand(QMenu* menu, int id, const QString& caption, const QString& name,
                                       const QString& description, const QString& helpContext) {
  QAction* a = menu->addAction(caption);
  registerItem(a, id, name, description, helpContext, true);
  return a;
}

void STANDARDSHELLMENU::registerItem(QAction* action, int id, const QString& name, const QString& description,
                                     const QString& helpContext, bool runs) {
  action->setProperty(kId, id);
  action->setProperty(kName, name);
  action->setProperty(kHelp, helpContext);
  action->setStatusTip(description);
  action->setObjectName(name);
  // A second registration under the same id replaces the first in items_, but the earlier action
  // stays in its menu with its connection.
  items_.insert(id, action);
  if (runs)
    connect(action, &QAction::triggered, this, [this, action] { run(nameOf(action)); });
}

void STANDARDSHELLMENU::unregisterItem(int id) {
  // Only this bar's triggered connection is cut; the action stays in its menu and its hovers still
  // reach MENUSELECT.
  if (QAction* a = items_.take(id)) disconnect(a, &QAction::triggered, this, nullptr);
}

QMenu* STANDARDSHELLMENU::popup(int id) const {
  QAction* a = item(id);
  return a ? a->menu() : nullptr;
}

// A null action, or one never registered, gives 0, since an absent property converts to 0.
int STANDARDSHELLMENU::idOf(const QAction* action) { return action ? action->property(kId).toInt() : 0; }

QString STANDARDSHELLMENU::nameOf(const QAction* action) {
  return action ? action->property(kName).toString() : QString();
}

QString STANDARDSHELLMENU::helpContextOf(const QAction* action) {
  return action ? action->property(kHelp).toString() : QString();
}

void STANDARDSHELLMENU::ENABLEITEM(int id) {
  if (QAction* a = item(id)) a->setEnabled(true);
}

void STANDARDSHELLMENU::DISABLEITEM(int id) {
  if (QAction* a = item(id)) a->setEnabled(false);
}

bool STANDARDSHELLMENU::isItemEnabled(int id) const {
  const QAction* a = item(id);
  return a && a->isEnabled();
}

void STANDARDSHELLMENU::run(const QString& name) {
  // Nothing runs without a shell or with an empty name.
  if (!owner_ || name.isEmpty()) return;
  if (owner_->answers(name)) {
    owner_->perform(name);
    return;
  }
  // The fallback is the active sub-window, only when its widget is a DesignerWindow that answers
  // the name; otherwise the command is dropped.
  if (QMdiSubWindow* sub = owner_->mdiArea()->activeSubWindow())
    if (auto* designer = qobject_cast<DesignerWindow*>(sub->widget()))
      if (designer->answers(name)) designer->perform(name);
}

EMPTYSHELLMENU_ACCELERATOR::EMPTYSHELLMENU_ACCELERATOR() {
  // Ids are 0 because this bar keeps no id registry; the constructor matches entries to commands
  // by name instead.
  entries_ = {{QKeySequence(Qt::CTRL | Qt::Key_O), 0, QStringLiteral("FILEOPEN")},
              {QKeySequence(Qt::ALT | Qt::Key_F4), 0, QStringLiteral("FILEEXIT")},
              {QKeySequence(Qt::Key_F1), 0, QStringLiteral("HELPINDEX")}};
}

EMPTYSHELLMENU::EMPTYSHELLMENU(STANDARDSHELLWINDOW* owner) : QMenuBar(owner) {
  setObjectName(QStringLiteral("EmptyShellMenu"));
  // The lambdas hold the shell through a QPointer, so a trigger after the shell is destroyed does
  // nothing.
  QPointer<STANDARDSHELLWINDOW> shell = owner;
  auto command = [this, shell](QMenu* menu, const QString& caption, const QString& name) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    for (const auto& entry : accelerator_.entries())
      if (entry.name == name) a->setShortcut(entry.key);
    connect(a, &QAction::triggered, this, [shell, name] {
      if (shell && shell->answers(name)) shell->perform(name);
    });
    return a;
  };
  QMenu* file = addMenu(QStringLiteral("&File"));
  QAction* open = command(file, QStringLiteral("&Open...\tCtrl+O"), QStringLiteral("FILEOPEN"));
  QAction* setup = command(file, QStringLiteral("P&rint Setup..."), QStringLiteral("FILEPRINTERSETUP"));
  command(file, QStringLiteral("Sen&d..."), QStringLiteral("FILESEND"));
  file->addSeparator();
  command(file, QStringLiteral("E&xit\tAlt+F4"), QStringLiteral("FILEEXIT"));
  QMenu* help = addMenu(QStringLiteral("&Help"));
  command(help, QStringLiteral("&Index\tF1"), QStringLiteral("HELPINDEX"));
  command(help, QStringLiteral("&Using Help"), QStringLiteral("HELPUSINGHELP"));
  help->addSeparator();
  command(help, QStringLiteral("&About..."), QStringLiteral("HELPABOUT"));

  // The tool bar is parented to the shell window rather than the bar, and stays hidden until a
  // caller shows it through toolBar().
  toolBar_ = new QToolBar(owner);
  toolBar_->setIconSize({16, 16});
  toolBar_->setMovable(false);
  open->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  setup->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  toolBar_->addAction(open);
  toolBar_->addAction(setup);
  toolBar_->hide();
}

}  // namespace shell
