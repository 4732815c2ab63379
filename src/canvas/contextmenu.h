#pragma once
// The context menus of the designers and their objects.
//
// One class builds any of the menus from its table: the shared ones, and those a designer
// kind registers as its own (its objects' menu). Every item and sub-menu carries its id
// and the name of the command it sends. A kind also adds its own items to a shared menu
// (the canvas menu's "Add bingo card") when it is registered. Choosing an item sends that
// command, without arguments, to the control the menu serves when the control
// answers it, and otherwise to the window; a sub-menu itself sends nothing.

#include <QList>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace gui {
class CommandTarget;
}

namespace canvas {

class ContextMenu : public QMenu {
  Q_OBJECT
 public:
  // One row of a menu table, in menu order.
  struct Entry {
    enum Kind { Item, Separator, SubMenu, EndSubMenu };
    Kind kind = Item;
    int id = 0;
    QString caption;
    QString name;         // the command an item sends; a sub-menu's registered name
    QString description;  // the status-bar prompt, where the menu has one

    static Entry item(int id, const QString& caption, const QString& name) { return {Item, id, caption, name, {}}; }
    static Entry subMenu(int id, const QString& caption, const QString& name) {
      return {SubMenu, id, caption, name, {}};
    }
    static Entry endSubMenu() { return {EndSubMenu, 0, {}, {}, {}}; }
  };

  // A menu of a kind's own: its class and resource names, the pop-up's title, registered
  // name and id, and its entries.
  struct Menu {
    QString className;
    QString resource;
    QString caption;
    QString name;
    int id = 0;
    QList<Entry> entries;
  };

  // The class names of the menus ("IMENU", "TDMENU", ...): the shared ones, then the
  // registered ones.
  static QStringList classNames();
  // Registers the menu of a kind; it replaces a registered menu of the same class name.
  static void addMenu(const Menu& menu);
  // The table of the menu `className` (class or resource name, letter case ignored), the
  // entries added to it included; empty for none.
  static QList<Entry> table(const QString& className);

  // Adds `entries` (items, or a sub-menu with its items and its end) to the menu
  // `className`: after the menu's own entries, in the order of their first ids among the
  // entries added. Adding entries of the same first id again replaces them.
  static void addEntries(const QString& className, const QList<Entry>& entries);
  // Takes back the entries added to `className` whose first id is `firstId`.
  static void removeEntries(const QString& className, int firstId);
  // The ids of the items (not the sub-menus) added to `className`, in menu order.
  static QList<int> addedItems(const QString& className);

  // Builds the menu `className` ("DAMENU" or its resource name "DAMenu"). An unknown
  // name gives an empty menu.
  explicit ContextMenu(const QString& className, QWidget* parent = nullptr);

  const QString& className() const { return class_; }
  const QString& resourceName() const { return resource_; }
  // The pop-up's registration: id, name and caption (the menu's title).
  int popupId() const { return popupId_; }
  const QString& popupName() const { return popupName_; }

  // The item or sub-menu `id`; nullptr for none (or once deleted).
  QAction* item(int id) const;
  // The sub-menu registered as `id`; nullptr for none.
  QMenu* subMenu(int id) const;
  // The command of `id`; empty for none.
  QString nameOf(int id) const;
  static int idOf(const QAction* action);
  // Ids of the items and sub-menus, in menu order, sub-menu items after their sub-menu.
  QList<int> ids() const;

  void ENABLEITEM(int id);
  void DISABLEITEM(int id);
  void CHECKITEM(int id);
  void UNCHECKITEM(int id);
  void DELETEITEM(int id);
  bool isItemEnabled(int id) const;
  bool isItemChecked(int id) const;

  // Whom the menu serves: the control whose menu it is (may be null) and the window
  // that takes the commands the control does not answer. Both must be gui::CommandTarget
  // widgets to receive anything.
  void setTargets(QWidget* control, QWidget* window);
  QWidget* control() const { return control_; }
  QWidget* window() const { return window_; }

  // Opens the menu at `point` of `window` (which becomes its window) without waiting.
  void SHOWASPOPUP(QWidget* window, const QPoint& point);
  // Makes the menu `control`'s context menu: a right click on it opens the menu.
  void installOn(QWidget* control, QWidget* window);

  // Sends the command of item `id` as choosing it does. FALSE when the id is no
  // enabled command item or no target answers its command.
  bool choose(int id);

 signals:
  // A command is about to be sent: whoever opened the menu names again what it serves, since
  // the focus (and with it a window's selection) may have moved while the menu closed.
  void aboutToSend(const QString& name);
  // A command reached `target` (after it ran).
  void commandSent(const QString& name, QObject* target);

 private:
  bool send(const QString& name);
  QString class_;
  QString resource_;
  int popupId_ = 0;
  QString popupName_;
  QPointer<QWidget> control_;
  QPointer<QWidget> window_;
};

}  // namespace canvas
