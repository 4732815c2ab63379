// The recent selections and the rebuild of the main menu and tool bar.

#include "shell/recentslot.h"

#include <QAction>
#include <QMenu>

#include "layouts/layouts.h"
#include "shell/designerwindow.h"
#include "shell/mytoolbar.h"
#include "shell/shellmenu.h"
#include "shell/standardshellwindow.h"
#include "shell/stationerykind.h"

namespace shell {

QList<RecentSlot>& recentSelections() {
  static QList<RecentSlot> list;
  return list;
}

RecentSlot recentSlot(int n) {
  const QList<RecentSlot>& list = recentSelections();
  if (n < 1 || n > list.size()) return {};
  return list.at(n - 1);
}

QList<RecentSlot> readRecentSelections() {
  QList<RecentSlot> found;
  {
    // Only read: a table that cannot be written (a read-only folder) still gives the list.
    layouts::LAYOUTS server(std::nullopt, true, /*readOnly=*/true);
    // The list stops at the first layout without a save time: older records sort before it.
    if (server.USED() && server.STAMPINDEX(QStringLiteral("last5.ntx")) && server.GOBOTTOM()) {
      while (found.size() < 5 && !server.EOF_() && !server.BOF() &&
             !server.FIELDGETRAW(QStringLiteral("TSTAMP")).trimmed().isEmpty()) {
        found.append({server.FIELDGETRAW(QStringLiteral("FOID")), server.FIELDGETRAW(QStringLiteral("LODE"))});
        server.SKIP(-1);
      }
    }
    server.CLOSE();
  }
  while (found.size() < 5) found.append(RecentSlot{});
  return found;
}

QString recentCaption(const RecentSlot& slot) {
  if (const StationeryKind* k = menuKindOfFormat(slot.format); k && !k->recentWord.isEmpty())
    return k->recentWord + QStringLiteral(" - ") + slot.name.trimmed();
  return slot.name.trimmed();
}

QString recentDesignerClass(const QString& format) {
  const StationeryKind* k = menuKindOfFormat(format);
  return k ? k->designerClass : QString();
}

// ---- the shell's side ----------------------------------------------------------------------

void STANDARDSHELLWINDOW::GETLAST5() { GETLAST5(QVariant()); }

void STANDARDSHELLWINDOW::GETLAST5(const QVariant& disableRecent) {
  const bool disable = disableRecent.typeId() == QMetaType::Bool && disableRecent.toBool();

  recentSelections() = readRecentSelections();

  // The menu is built once, with the window; only its recent selections are made again.
  STANDARDSHELLMENU* menu = MENU();
  if (!menu) {
    menu = new STANDARDSHELLMENU(this);
    registerDesignerCommands(menu);
    setMenuBar(menu);
  }
  QMenu* submenu = menu->popup(ID_RECENT_MENU);
  for (int n = 1; n <= 5; ++n) {
    QAction* old = menu->item(RECENT_BASE + n);
    if (!old) continue;
    menu->unregisterItem(RECENT_BASE + n);
    if (submenu) submenu->removeAction(old);
    // It may be running the command that led here: it goes once that has returned.
    old->deleteLater();
  }
  QAction* placeholder = menu->item(ID_RECENT_PLACEHOLDER);
  for (int n = 1; n <= 5; ++n) {
    const RecentSlot slot = recentSlot(n);
    if (!slot.filled() || !submenu) continue;
    const QString caption = recentCaption(slot);
    // A stored name is shown as it is: its "&" is no mnemonic.
    auto* a = new QAction(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")), submenu);
    submenu->insertAction(placeholder, a);
    menu->registerItem(a, RECENT_BASE + n, QStringLiteral("OPENITEM%1").arg(n), caption);
  }
  if (placeholder) {
    menu->unregisterItem(ID_RECENT_PLACEHOLDER);
    if (submenu) submenu->removeAction(placeholder);
    delete placeholder;
  }

  // Every kind with a designer enabled, as on a new menu; the kinds still open stay closed
  // to a second window.
  for (const StationeryKind& k : kinds())
    if (k.row >= 0 && hasDesigner(k.designerClass)) menu->ENABLEITEM(k.menuId);
  for (QWidget* w : std::as_const(childWindows_))
    if (auto* designer = qobject_cast<DesignerWindow*>(w))
      if (const StationeryKind* k = designer->kind()) menu->DISABLEITEM(k->menuId);
  SETRECENT();
  if (disable)
    for (int n = 1; n <= 5; ++n) menu->DISABLEITEM(RECENT_BASE + n);

  // A tool bar made already is made again with the menu; one not yet asked for waits.
  if (toolBar_) buildToolBar();
}

void STANDARDSHELLWINDOW::SETRECENT() {
  STANDARDSHELLMENU* menu = MENU();
  if (!menu) return;
  const QList<RecentSlot>& list = recentSelections();
  for (int i = 1; i <= list.size() && i <= 5; ++i) {
    const RecentSlot& slot = list.at(i - 1);
    if (!slot.filled()) continue;
    if (ISCHILDOPEN(slot.format.left(2))) menu->DISABLEITEM(RECENT_BASE + i);
    else menu->ENABLEITEM(RECENT_BASE + i);
  }
}

bool STANDARDSHELLWINDOW::ISCHILDOPEN(const QString& kind) const {
  const QString code = kind.left(2);
  const StationeryKind* k = code.size() == 2 ? menuKindOfFormat(code) : nullptr;
  if (!k) return false;
  // A class serving several items is open for this one only with a form of its code.
  int items = 0;
  for (const StationeryKind& other : kinds())
    if (other.row >= 0 && other.designerClass == k->designerClass) ++items;
  return CHILDFOUND(k->designerClass, items > 1 ? k->kindCode : QString());
}

bool STANDARDSHELLWINDOW::CHILDFOUND(const QString& designerClass, const QString& prefix) const {
  for (QWidget* w : childWindows_) {
    auto* designer = qobject_cast<DesignerWindow*>(w);
    if (!designer || designer->designerClass() != designerClass.toUpper()) continue;
    if (prefix.isEmpty() || designer->CFORMAT.left(2) == prefix) return true;
  }
  return false;
}

void STANDARDSHELLWINDOW::OPENITEM1() { openRecent(1); }
void STANDARDSHELLWINDOW::OPENITEM2() { openRecent(2); }
void STANDARDSHELLWINDOW::OPENITEM3() { openRecent(3); }
void STANDARDSHELLWINDOW::OPENITEM4() { openRecent(4); }
void STANDARDSHELLWINDOW::OPENITEM5() { openRecent(5); }

void STANDARDSHELLWINDOW::openRecent(int n) {
  const RecentSlot slot = recentSlot(n);
  const QString designerClass = recentDesignerClass(slot.format);
  // A kind no row knows, or a designer not part of the program: nothing opens.
  openDesigner(designerClass, slot.format.trimmed() + QString::number(n));
}

}  // namespace shell
