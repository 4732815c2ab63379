#pragma once
// The shell's menu bar and its accelerator table, and the second menu that nothing creates.

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QMenuBar>
#include <QPointer>

class QMenu;
class QAction;
class QToolBar;
class QStyle;

namespace shell {

class STANDARDSHELLWINDOW;

// Key to command id.
class STANDARDSHELLMENU_ACCELERATOR {
 public:
  STANDARDSHELLMENU_ACCELERATOR();
  struct Entry {
    QKeySequence key;
    int id = 0;     // the command id it sends; 0 where the menu has no ids
    QString name;   // the command it runs
  };
  const QList<Entry>& entries() const { return entries_; }

 protected:
  QList<Entry> entries_;
};

// The menu bar: "&Selection", "&Utilities", "&Help" and "&Online". Every popup and item is registered
// with an id and a name; choosing an item runs the shell's command of that name, or else the
// active designer's. Items whose command cannot run yet (no designer of the kind, no window for
// the utility) are disabled.
class STANDARDSHELLMENU : public QMenuBar {
  Q_OBJECT
 public:
  explicit STANDARDSHELLMENU(STANDARDSHELLWINDOW* owner);

  // The item or popup of that id; nullptr for none.
  QAction* item(int id) const { return items_.value(id); }
  // The popup menu registered as `id`; nullptr for none.
  QMenu* popup(int id) const;
  static int idOf(const QAction* action);
  static QString nameOf(const QAction* action);
  static QString helpContextOf(const QAction* action);

  void ENABLEITEM(int id);
  void DISABLEITEM(int id);
  bool isItemEnabled(int id) const;

  // Registers `action` as item `id` running command `name`; `description` becomes its status-bar
  // prompt. A command item (`runs` TRUE) dispatches its name when chosen.
  void registerItem(QAction* action, int id, const QString& name, const QString& description = {},
                    const QString& helpContext = {}, bool runs = true);
  // Drops the registration of `id` (the action itself is not deleted).
  void unregisterItem(int id);

  const STANDARDSHELLMENU_ACCELERATOR& ACCELERATOR() const { return accelerator_; }

  // Runs the command `name`: the shell's method of that name, else the active designer's.
  void run(const QString& name);

 private:
  QMenu* addPopup(QMenu* parent, int id, const QString& caption, const QString& name,
                  const QString& description = {}, const QString& helpContext = {});
  QAction* addCommand(QMenu* menu, int id, const QString& caption, const QString& name,
                      const QString& description = {}, const QString& helpContext = {});
  void watchHighlight(QMenu* menu, bool top);

  QPointer<STANDARDSHELLWINDOW> owner_;
  QHash<int, QAction*> items_;
  STANDARDSHELLMENU_ACCELERATOR accelerator_;
  QStyle* highlightStyle_ = nullptr;
};

class EMPTYSHELLMENU_ACCELERATOR : public STANDARDSHELLMENU_ACCELERATOR {
 public:
  EMPTYSHELLMENU_ACCELERATOR();
};

// A plain "&File" / "&Help" menu with a small flat tool bar. Kept for completeness: nothing creates it.
class EMPTYSHELLMENU : public QMenuBar {
  Q_OBJECT
 public:
  explicit EMPTYSHELLMENU(STANDARDSHELLWINDOW* owner);
  QToolBar* toolBar() const { return toolBar_; }
  const EMPTYSHELLMENU_ACCELERATOR& ACCELERATOR() const { return accelerator_; }

 private:
  QToolBar* toolBar_ = nullptr;
  EMPTYSHELLMENU_ACCELERATOR accelerator_;
};

}  // namespace shell
