/*
 * Keeps one process-wide table of context menus, built lazily from the shared definitions and
 * extended by addMenu. A separate map holds entries added to existing menus, keyed by menu class
 * and by first id. The ContextMenu constructor reads a menu's table, merged with those added
 * entries, into nested QMenus and tags every action with its id and command name as properties;
 * lookups by id walk those actions depth first. Enabling, disabling and deleting rerun
 * syncSubMenus so sub-menus follow their items. Choosing an item emits aboutToSend, then offers
 * the command to the control and then the window, and the first CommandTarget that answers
 * performs it.
 */
#include "canvas/contextmenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QWidget>
#include <map>

#include "gui/commands.h"

namespace canvas {

namespace {

// Property names under which each action stores its id and command; item(), nameOf, idOf and
// choose read them back.
const char* const kId = "stnMenuId";
const char* const kName = "stnCommand";
// Set on a sub-menu the program disabled itself: it stays so whatever its items are.
const char* const kHeld = "stnHeldOff";

// A sub-menu whose every item is disabled offers nothing: it is disabled too, bottom up.
bool syncSubMenus(QMenu* menu) {
  bool any = false;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    // Recurses first, so a sub-menu is enabled only if some item below it is and it is not held
    // off. A sub-menu whose two items are both disabled returns false and is disabled.
    if (QMenu* sub = a->menu()) a->setEnabled(syncSubMenus(sub) && !a->property(kHeld).toBool());
    any = any || a->isEnabled();
  }
  return any;
}

using E = ContextMenu::Entry;

// Latin-1 form of a Menu, kept as static data and turned into QStrings once.
struct MenuDef {
  const char* className;
  const char* resource;
  const char* caption;
  const char* name;
  int id;
  QList<E> entries;
};

using Menu = ContextMenu::Menu;

// A description left empty means no status tip is set on the item.
E item(int id, const char* caption, const char* name, const char* description = "") {
  return E{E::Item, id, QString::fromLatin1(caption), QString::fromLatin1(name), QString::fromLatin1(description)};
}
E separator() { return E{E::Separator, 0, {}, {}, {}}; }
E sub(int id, const char* caption, const char* name) {
  return E{E::SubMenu, id, QString::fromLatin1(caption), QString::fromLatin1(name), {}};
}
E endSub() { return E{E::EndSubMenu, 0, {}, {}, {}}; }

// The shared menus, then the menus the kinds registered, in the order they came.
QList<Menu>& menus() {
  // In DAMENU, the two rotate items between sub() and endSub() go inside the "Add text field
  // (rotatable)" sub-menu.
  static const QList<MenuDef> defs = {
      {"IMENU", "IMenu", "&Image", "_IMAGE", 22321, {item(22322, "&Add/Replace image", "SELECTIMAGE")}},
      {"TDMENU",
       "TDMenu",
       "TextDelete",
       "_TEXTDELETE",
       28135,
       {item(28136, "&Delete text field", "DELETEOBJECT"), item(28137, "Move to &back", "MOVETOBACK"),
        item(28138, "Move to &front", "MOVETOFRONT")}},
      {"ODMENU",
       "ODMenu",
       "ObjectDelete",
       "_OBJECTDELETE",
       6289,
       {item(6290, "&Delete this field", "DELETEOBJECT"), item(6291, "Move to &back", "MOVETOBACK"),
        item(6292, "Move to &front", "MOVETOFRONT")}},
      {"IDMENU",
       "IDMenu",
       "ImageDelete",
       "_IMAGEDELETE",
       24473,
       {item(24474, "&Insert/replace image", "SELECTIMAGE"), item(24475, "&Stretch to fit", "IMAGESTRETCH"),
        item(24476, "&Rotate image", "IMAGEROTATE"), item(24477, "&Delete image", "DELETEOBJECT"),
        item(24478, "Scan &new image", "SCANNEW"), item(24479, "Move to &back", "MOVETOBACK"),
        item(24480, "Move to &front", "MOVETOFRONT"), item(24481, "Image &on top of background", "SETOVER"),
        item(24482, "Image b&eneath background", "SETUNDER")}},
      {"DAMENU",
       "DAMenu",
       "Select",
       "_SELECT",
       24579,
       {item(24580, "Add &image", "ADDIMAGE"), item(24581, "Add &text field", "ADDRTEXTFIELD"),
        sub(24582, "Add text field (&rotatable)", "SELECT_ADD_TEXT_FIELD_ROTATABLE"),
        item(24583, "Rotate &right 90 degrees", "ADDDESC270"), item(24584, "Rotate &left 90 degrees", "ADDDESC90"),
        endSub()}},
      {"PMENU",
       "PMenu",
       "Preview functions",
       "_PREVIEW_FUNCTIONS",
       30704,
       {item(30705, "&Print this item", "PRINTIT"), item(30706, "&Save this item", "SAVE")}},
      {"DEMENU",
       "DEMenu",
       "&Description",
       "_DESCRIPTION",
       30724,
       {item(30725, "&Edit field", "DESCEDIT"), item(30726, "Change &font", "NUMFONT"),
        item(30727, "&Left align", "NUMBERLEFT"), item(30728, "&Right align", "NUMBERRIGHT"),
        item(30729, "&Center", "NUMBERCENTER")}},
      {"BBTMENU",
       "BBTMenu",
       "Text",
       "_TEXT",
       24603,
       {item(24604, "&Undo", "UNDO"), separator(), item(24606, "&Font", "SELECTFONT"),
        item(24607, "&Left align", "TEXTLEFT"), item(24608, "C&enter", "TEXTCENTER"),
        item(24609, "&Right align", "TEXTRIGHT"), item(24610, "&Justify text", "TEXTJUSTIFY"),
        item(24611, "&Set background", "BGCOLOR"), item(24612, "Clear &background", "BGCOLORCLEAR"), separator(),
        item(24614, "Cu&t", "CUT"), item(24615, "&Copy", "COPY"), item(24616, "&Paste", "PASTE"),
        item(24617, "&Delete", "CLEAR"), separator(), item(24619, "Select &All", "ALLSELECT"),
        item(24620, "Insert &merge field", "MERGEINSERT")}},
      {"YDMENU",
       "YDMenu",
       "YahrDelete",
       "_YAHRDELETE",
       28163,
       {item(28164, "&Delete text field", "DELETEBLOCK"), separator(),
        item(28166, "Dedicate field to Hebrew date of death", "SETHDD"),
        item(28167, "Dedicate field to 20 aniversary dates", "SETAD20"),
        item(28168, "Dedicate field to first 10 aniversaries", "SETAD01"),
        item(28169, "Dedicate field to last 10 aniversaries", "SETAD10")}},
      {"BXMENU", "BXMenu", "Select", "_SELECT", 7245, {item(7246, "&Add text field", "ADDTEXTFIELD")}},
      {"TMENU",
       "TMenu",
       "Text",
       "_TEXT",
       28367,
       {item(28368, "&Undo", "UNDO"), separator(), item(28370, "Cu&t", "CUT"), item(28371, "&Copy", "COPY"),
        item(28372, "&Paste", "PASTE"), item(28373, "&Delete", "CLEAR"), separator(),
        item(28375, "&Font", "SELECTFONT"), item(28376, "&Left align", "LEFT"), item(28377, "&Right align", "RIGHT"),
        item(28378, "Ce&nter", "CENTER"), separator(), item(28380, "&Select All", "ALLSELECT")}},
  };
  // A mutable copy built once on first use: addMenu edits and extends it, while defs stays fixed.
  static QList<Menu> all = [] {
    QList<Menu> out;
    for (const MenuDef& d : defs)
      out.append({QString::fromLatin1(d.className), QString::fromLatin1(d.resource), QString::fromLatin1(d.caption),
                  QString::fromLatin1(d.name), d.id, d.entries});
    return out;
  }();
  return all;
}

const Menu* findMenu(const QString& name) {
  // Matches the class or the resource name, letter case ignored; the first match wins, and shared
  // menus come before registered ones.
  for (const Menu& m : menus())
    if (name.compare(m.className, Qt::CaseInsensitive) == 0 || name.compare(m.resource, Qt::CaseInsensitive) == 0)
      return &m;
  return nullptr;
}

// The entries the kinds added, by menu class name and first id.
std::map<QString, std::map<int, QList<E>>>& added() {
  // The outer key is the menu's own class name; the inner std::map is ordered by first id, which
  // sets the order in which added groups follow the menu's own entries.
  static std::map<QString, std::map<int, QList<E>>> entries;
  return entries;
}

void tag(QAction* a, int id, const QString& name) {
  a->setProperty(kId, id);
  a->setProperty(kName, name);
}

// Null for a widget that is not a CommandTarget, and for a null widget.
gui::CommandTarget* targetOf(QWidget* w) { return dynamic_cast<gui::CommandTarget*>(w); }

// Opens the menu on a right click of the control it was installed on.
class ContextMenuHook : public QObject {
 public:
  // The hook is a child of the control and dies with it; menu_ turns null if the menu is deleted,
  // and events then pass through.
  ContextMenuHook(ContextMenu* menu, QWidget* control) : QObject(control), menu_(menu) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ContextMenu && menu_) {
      auto* e = static_cast<QContextMenuEvent*>(event);
      menu_->popup(e->globalPos());
      // Consuming the event keeps the control's own context handling from running as well.
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<ContextMenu> menu_;
};

}  // namespace

QStringList ContextMenu::classNames() {
  QStringList out;
  for (const Menu& m : menus()) out.append(m.className);
  return out;
}

QList<ContextMenu::Entry> ContextMenu::table(const QString& className) {
  const Menu* m = findMenu(className);
  if (!m) return {};
  QList<Entry> out = m->entries;
  // Looks up by m->className, not by `className`, so any spelling of the class or resource name
  // reaches the same added groups.
  if (const auto kinds = added().find(m->className); kinds != added().end())
    for (const auto& [firstId, entries] : kinds->second) out.append(entries);
  return out;
}

void ContextMenu::addMenu(const Menu& menu) {
  for (Menu& m : menus())
    if (m.className.compare(menu.className, Qt::CaseInsensitive) == 0) {
      m = menu;
      return;
    }
  menus().append(menu);
}

void ContextMenu::addEntries(const QString& className, const QList<Entry>& entries) {
  const Menu* m = findMenu(className);
  // An unknown menu or an empty list is ignored; the list needs a first entry to give its key.
  if (!m || entries.isEmpty()) return;
  // The first entry's id is the key. Adding {sub 500, item 501, end} and later {item 500} replaces
  // the first group.
  added()[m->className][entries.first().id] = entries;
}

void ContextMenu::removeEntries(const QString& className, int firstId) {
  if (const Menu* m = findMenu(className))
    if (const auto kinds = added().find(m->className); kinds != added().end())
      kinds->second.erase(firstId);
}

QList<int> ContextMenu::addedItems(const QString& className) {
  QList<int> ids;
  const Menu* m = findMenu(className);
  if (!m) return ids;
  if (const auto kinds = added().find(m->className); kinds != added().end())
    for (const auto& [firstId, entries] : kinds->second)
      for (const Entry& e : entries)
        if (e.kind == Entry::Item) ids.append(e.id);
  return ids;
}

ContextMenu::ContextMenu(const QString& className, QWidget* parent) : QMenu(parent) {
  const Menu* def = findMenu(className);
  // An unknown name leaves an empty menu with an empty class name and popup id 0.
  if (!def) return;
  class_ = def->className;
  resource_ = def->resource;
  popupId_ = def->id;
  popupName_ = def->name;
  setTitle(def->caption);
  // The menu's own action carries the popup id and name, so idOf(menuAction()) gives popupId().
  tag(menuAction(), popupId_, popupName_);

  QMenu* current = this;
  // Added entries are read now, so entries added later reach only menus built after them.
  for (const Entry& e : table(class_)) {
    switch (e.kind) {
      case Entry::Separator:
        current->addSeparator();
        break;
      case Entry::SubMenu: {
        QMenu* m = current->addMenu(e.caption);
        tag(m->menuAction(), e.id, e.name);
        // Entries go into this sub-menu until EndSubMenu, which returns to the top level rather
        // than to an enclosing sub-menu.
        current = m;
        break;
      }
      case Entry::EndSubMenu:
        current = this;
        break;
      case Entry::Item: {
        QAction* a = current->addAction(e.caption);
        tag(a, e.id, e.name);
        if (!e.description.isEmpty()) a->setStatusTip(e.description);
        const int id = e.id;
        // Captures the id, not the action, so choose() looks the action up again and refuses it
        // once it has been disabled or deleted.
        connect(a, &QAction::triggered, this, [this, id] { choose(id); });
        break;
      }
    }
  }
}

namespace {
// Depth first, each sub-menu's action before its items; separators are skipped.
void collect(const QMenu* menu, QList<QAction*>& out) {
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    out.append(a);
    if (a->menu()) collect(a->menu(), out);
  }
}
}  // namespace

// A linear search on every call that returns the first action, in menu order, carrying the id.
QAction* ContextMenu::item(int id) const {
  QList<QAction*> all;
  collect(this, all);
  for (QAction* a : all)
    if (idOf(a) == id) return a;
  return nullptr;
}

QMenu* ContextMenu::subMenu(int id) const {
  QAction* a = item(id);
  return a ? a->menu() : nullptr;
}

QString ContextMenu::nameOf(int id) const {
  QAction* a = item(id);
  return a ? a->property(kName).toString() : QString();
}

// Null and untagged actions give 0, because an unset property converts to 0.
int ContextMenu::idOf(const QAction* action) { return action ? action->property(kId).toInt() : 0; }

QList<int> ContextMenu::ids() const {
  QList<QAction*> all;
  collect(this, all);
  QList<int> out;
  for (QAction* a : all) out.append(idOf(a));
  return out;
}

void ContextMenu::ENABLEITEM(int id) {
  if (QAction* a = item(id)) {
    // Clearing the hold lets a sub-menu be enabled again, but syncSubMenus disables it once more
    // when none of its items is enabled.
    a->setProperty(kHeld, false);
    a->setEnabled(true);
  }
  syncSubMenus(this);
}
void ContextMenu::DISABLEITEM(int id) {
  if (QAction* a = item(id)) {
    // Only sub-menus are held, since syncSubMenus resets only sub-menu actions; a plain item
    // simply stays disabled.
    if (a->menu()) a->setProperty(kHeld, true);
    a->setEnabled(false);
  }
  syncSubMenus(this);
}
void ContextMenu::CHECKITEM(int id) {
  if (QAction* a = item(id)) {
    // Items become checkable only here; UNCHECKITEM leaves them checkable.
    a->setCheckable(true);
    a->setChecked(true);
  }
}
void ContextMenu::UNCHECKITEM(int id) {
  if (QAction* a = item(id)) a->setChecked(false);
}
void ContextMenu::DELETEITEM(int id) {
  QAction* a = item(id);
  if (!a) return;
  // Deleting an action takes it out of its menu; a sub-menu takes its items with it.
  if (QMenu* m = a->menu())
    delete m;
  else
    delete a;
  // A deleted item may have been a sub-menu's last enabled one, so the sub-menus are rechecked.
  syncSubMenus(this);
}
bool ContextMenu::isItemEnabled(int id) const {
  QAction* a = item(id);
  return a && a->isEnabled();
}
bool ContextMenu::isItemChecked(int id) const {
  QAction* a = item(id);
  return a && a->isChecked();
}

void ContextMenu::setTargets(QWidget* control, QWidget* window) {
  control_ = control;
  window_ = window;
}

void ContextMenu::SHOWASPOPUP(QWidget* window, const QPoint& point) {
  if (window) window_ = window;
  // With a window, `point` is in its coordinates; without one it is taken as already global.
  popup(window ? window->mapToGlobal(point) : point);
}

void ContextMenu::installOn(QWidget* control, QWidget* window) {
  setTargets(control, window);
  // The hook is parented to the control, so it goes when the control does.
  if (control) control->installEventFilter(new ContextMenuHook(this, control));
}

bool ContextMenu::choose(int id) {
  QAction* a = item(id);
  // Sub-menu actions, disabled items and unknown ids send nothing.
  if (!a || a->menu() || !a->isEnabled()) return false;
  return send(a->property(kName).toString());
}

bool ContextMenu::send(const QString& name) {
  if (name.isEmpty()) return false;
  // Emitted before the targets are read, so a directly connected slot can still change them with
  // setTargets.
  emit aboutToSend(name);
  // The control comes first, then the window; a cleared pointer reaches targetOf as null and is
  // passed over.
  for (QWidget* w : {control_.data(), window_.data()}) {
    gui::CommandTarget* t = targetOf(w);
    if (t && t->answers(name)) {
      // The command may destroy its target, or the control that owns this menu.
      QPointer<QWidget> guard(w);
      QPointer<ContextMenu> self(this);
      t->perform(name);
      // commandSent is skipped if the menu died during perform, and the target it reports is null
      // if that target died.
      if (self) emit commandSent(name, guard.data());
      return true;
    }
  }
  // False when neither the control nor the window answers the command.
  return false;
}

}  // namespace canvas
