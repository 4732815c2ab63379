/*
 * Tests canvas::ContextMenu, which builds a QMenu from a named entry in a shared table of menus.
 * Each entry has a class name, a resource name, a popup id and name, a caption, and items,
 * separators and sub-menus that carry numeric ids and command names. The shown helper flattens a
 * built menu into text lines, so whole menus can be compared with expectedMenus. Kinds may append
 * entries to a shared menu or register a menu of their own, which affects every menu built
 * afterwards until removed. Choosing an item sends its command name to the control, else the
 * window, through gui::CommandTarget; enabled, checked and deleted state stays with one menu
 * instance.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QWidget>

#include "canvas/contextmenu.h"
#include "gui/commands.h"

using canvas::ContextMenu;

namespace {

// What a built menu shows, one line per entry: "id caption NAME", "-" for a separator,
// sub-menu items indented by two blanks, "[id caption NAME]" for the sub-menu itself.
QStringList shown(const QMenu* menu, const QString& indent = QString()) {
  QStringList out;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) {
      out << indent + "-";
      continue;
    }
    // idOf reads an action's id back, and the command name comes from its stnCommand property,
    // which sub-menu actions carry too.
    const QString line = QString::number(ContextMenu::idOf(a)) + " " + a->text() + " " +
                         a->property("stnCommand").toString();
    if (a->menu()) {
      out << indent + "[" + line + "]";
      // Recurses with two more blanks of indent, so nested sub-menus nest their lines the same
      // way.
      out << shown(a->menu(), indent + "  ");
    } else {
      out << indent + line;
    }
  }
  return out;
}

// One row per menu; the menu must come out the same whether built from className or from resource.
struct MenuCase {
  const char* className;
  const char* resource;
  int popupId;
  const char* popupName;
  const char* caption;
  QStringList items;
};

// Built once; its order is also the order ContextMenu::classNames is expected to return.
const QList<MenuCase>& expectedMenus() {
  static const QList<MenuCase> menus = {
      {"IMENU", "IMenu", 22321, "_IMAGE", "&Image", {"22322 &Add/Replace image SELECTIMAGE"}},
      {"TDMENU", "TDMenu", 28135, "_TEXTDELETE", "TextDelete",
       {"28136 &Delete text field DELETEOBJECT", "28137 Move to &back MOVETOBACK", "28138 Move to &front MOVETOFRONT"}},
      {"ODMENU", "ODMenu", 6289, "_OBJECTDELETE", "ObjectDelete",
       {"6290 &Delete this field DELETEOBJECT", "6291 Move to &back MOVETOBACK", "6292 Move to &front MOVETOFRONT"}},
      {"IDMENU", "IDMenu", 24473, "_IMAGEDELETE", "ImageDelete",
       {"24474 &Insert/replace image SELECTIMAGE", "24475 &Stretch to fit IMAGESTRETCH",
        "24476 &Rotate image IMAGEROTATE", "24477 &Delete image DELETEOBJECT", "24478 Scan &new image SCANNEW",
        "24479 Move to &back MOVETOBACK", "24480 Move to &front MOVETOFRONT",
        "24481 Image &on top of background SETOVER", "24482 Image b&eneath background SETUNDER"}},
      {"DAMENU", "DAMenu", 24579, "_SELECT", "Select",
       {"24580 Add &image ADDIMAGE", "24581 Add &text field ADDRTEXTFIELD",
        "[24582 Add text field (&rotatable) SELECT_ADD_TEXT_FIELD_ROTATABLE]",
        "  24583 Rotate &right 90 degrees ADDDESC270", "  24584 Rotate &left 90 degrees ADDDESC90"}},
      {"PMENU", "PMenu", 30704, "_PREVIEW_FUNCTIONS", "Preview functions",
       {"30705 &Print this item PRINTIT", "30706 &Save this item SAVE"}},
      {"DEMENU", "DEMenu", 30724, "_DESCRIPTION", "&Description",
       {"30725 &Edit field DESCEDIT", "30726 Change &font NUMFONT", "30727 &Left align NUMBERLEFT",
        "30728 &Right align NUMBERRIGHT", "30729 &Center NUMBERCENTER"}},
      {"BBTMENU", "BBTMenu", 24603, "_TEXT", "Text",
       {"24604 &Undo UNDO", "-", "24606 &Font SELECTFONT", "24607 &Left align TEXTLEFT", "24608 C&enter TEXTCENTER",
        "24609 &Right align TEXTRIGHT", "24610 &Justify text TEXTJUSTIFY", "24611 &Set background BGCOLOR",
        "24612 Clear &background BGCOLORCLEAR", "-", "24614 Cu&t CUT", "24615 &Copy COPY", "24616 &Paste PASTE",
        "24617 &Delete CLEAR", "-", "24619 Select &All ALLSELECT", "24620 Insert &merge field MERGEINSERT"}},
      {"YDMENU", "YDMenu", 28163, "_YAHRDELETE", "YahrDelete",
       {"28164 &Delete text field DELETEBLOCK", "-", "28166 Dedicate field to Hebrew date of death SETHDD",
        "28167 Dedicate field to 20 aniversary dates SETAD20",
        "28168 Dedicate field to first 10 aniversaries SETAD01",
        "28169 Dedicate field to last 10 aniversaries SETAD10"}},
      {"BXMENU", "BXMenu", 7245, "_SELECT", "Select", {"7246 &Add text field ADDTEXTFIELD"}},
      {"TMENU", "TMenu", 28367, "_TEXT", "Text",
       {"28368 &Undo UNDO", "-", "28370 Cu&t CUT", "28371 &Copy COPY", "28372 &Paste PASTE", "28373 &Delete CLEAR",
        "-", "28375 &Font SELECTFONT", "28376 &Left align LEFT", "28377 &Right align RIGHT", "28378 Ce&nter CENTER",
        "-", "28380 &Select All ALLSELECT"}},
  };
  return menus;
}

using Entry = ContextMenu::Entry;

// Items three kinds add to the canvas menu, for as long as it lives, each kind's group
// added in turn (not in menu order).
struct KindItems {
  // Groups are added out of id order and under both the class and the resource spelling. The built
  // DAMENU shows them all, sorted by id.
  KindItems() {
    ContextMenu::addEntries("DAMENU", {{Entry::Item, 24590, "Add &bingo card", "ADDBINGOFIELD", {}}});
    // EndSubMenu closes the sub-menu opened by the SubMenu entry, and the entries between become
    // its items. The last field becomes the item's status tip.
    ContextMenu::addEntries("DAMenu", {{Entry::SubMenu, 24585, "Add &number field", "ADDNUMBERFIELD", {}},
                                       {Entry::Item, 24586, "&no rotation", "ADDNUMBERFIELD", {}},
                                       {Entry::Item, 24587, "Rotate &right 90 degrees", "ADDNUMBERFIELD270", {}},
                                       {Entry::Item, 24588, "Rotate &left 90 degrees", "ADDNUMBERFIELD90", {}},
                                       {Entry::EndSubMenu, 0, {}, {}, {}},
                                       {Entry::Item, 24589, "Re&verse stub", "REVERSESTUB", "Move stub to opposite side"}});
    ContextMenu::addEntries("DAMENU", {{Entry::Item, 24591, "Add &address field", "ADDRADDRESSFIELD", {}}});
  }
  ~KindItems() {
    // Each group is removed by its first id, which takes the whole group. This puts the shared
    // table back as it was for later tests.
    for (int first : {24585, 24590, 24591}) ContextMenu::removeEntries("DAMENU", first);
  }
};

// A widget that answers some commands and notes what reached it.
class Target : public QWidget, public gui::CommandTarget {
 public:
  explicit Target(QStringList names, QWidget* parent = nullptr) : QWidget(parent), names_(std::move(names)) {}
  // Names are compared upper-cased, so names_ must be given in upper case.
  bool answers(const QString& name) const override { return names_.contains(name.toUpper()); }
  // A name it does not answer is neither noted nor accepted, which lets the menu try the other
  // target.
  bool perform(const QString& name) override {
    if (!answers(name)) return false;
    got << name.toUpper();
    return true;
  }
  QStringList got;

 private:
  QStringList names_;
};

}  // namespace

// Each menu is built under both of its names, and every item starts enabled and unchecked.
TEST(ContextMenus, EachMenuListsItsItemsWithCaptionsIdsAndCommands) {
  QStringList names;
  for (const MenuCase& m : expectedMenus()) names << m.className;
  EXPECT_EQ(ContextMenu::classNames(), names);
  for (const MenuCase& m : expectedMenus()) {
    SCOPED_TRACE(m.className);
    for (const char* name : {m.className, m.resource}) {
      const ContextMenu menu(QString::fromLatin1(name));
      EXPECT_EQ(menu.className(), m.className);
      EXPECT_EQ(menu.resourceName(), m.resource);
      EXPECT_EQ(menu.popupId(), m.popupId);
      EXPECT_EQ(menu.popupName(), m.popupName);
      EXPECT_EQ(menu.title(), m.caption);
      EXPECT_EQ(shown(&menu), m.items);
      for (int id : menu.ids()) {
        EXPECT_TRUE(menu.isItemEnabled(id)) << id;
        EXPECT_FALSE(menu.isItemChecked(id)) << id;
      }
    }
  }
}

TEST(ContextMenus, KindsAddTheirItemsAfterTheMenusOwnInTheOrderOfTheirIds) {
  // Index 4 of expectedMenus is DAMENU.
  const QStringList own = expectedMenus()[4].items;
  {
    const KindItems kinds;
    const ContextMenu menu("DAMENU");
    const QStringList added{"[24585 Add &number field ADDNUMBERFIELD]", "  24586 &no rotation ADDNUMBERFIELD",
                            "  24587 Rotate &right 90 degrees ADDNUMBERFIELD270",
                            "  24588 Rotate &left 90 degrees ADDNUMBERFIELD90", "24589 Re&verse stub REVERSESTUB",
                            "24590 Add &bingo card ADDBINGOFIELD", "24591 Add &address field ADDRADDRESSFIELD"};
    EXPECT_EQ(shown(&menu), own + added);
    // addedItems lists the added item ids only; the added sub-menu's own id, 24585, is not among
    // them.
    EXPECT_EQ(ContextMenu::addedItems("DAMenu"), (QList<int>{24586, 24587, 24588, 24589, 24590, 24591}));
    // Fourteen rows: DAMENU's own six (five entries and the end of its sub-menu) plus the eight
    // added, end marker included.
    EXPECT_EQ(ContextMenu::table("DAMENU").size(), 14);
    EXPECT_EQ(menu.item(24589)->statusTip(), "Move stub to opposite side");

    // A kind registered twice adds its items once; other menus and unknown ones take nothing.
    ContextMenu::addEntries("DAMENU", {{Entry::Item, 24590, "Add &bingo card", "ADDBINGOFIELD", {}}});
    ContextMenu::addEntries("NOSUCHMENU", {{Entry::Item, 1, "x", "X", {}}});
    EXPECT_EQ(shown(std::make_unique<ContextMenu>("DAMENU").get()), own + added);
    EXPECT_EQ(shown(std::make_unique<ContextMenu>("IDMENU").get()), expectedMenus()[3].items);
    EXPECT_TRUE(ContextMenu::table("NOSUCHMENU").isEmpty());
  }
  // Taken back, they are gone from the next menu built.
  EXPECT_EQ(shown(std::make_unique<ContextMenu>("DAMENU").get()), own);
  // Once KindItems is gone, DAMENU has no added items left.
  EXPECT_TRUE(ContextMenu::addedItems("DAMENU").isEmpty());
}

TEST(ContextMenus, AKindsOwnMenuIsListedAfterTheSharedOnesAndARegisteredAgainReplacesIt) {
  ContextMenu::addMenu({.className = "KMENU",
                        .resource = "KMenu",
                        .caption = "Kind",
                        .name = "_KIND",
                        .id = 500,
                        .entries = {Entry::item(501, "&One", "ONE"), Entry::subMenu(502, "&More", "MORE"),
                                    Entry::item(503, "&Two", "TWO"), Entry::endSubMenu()}});
  // Class names match regardless of case, so this registration replaces KMENU, and classNames
  // lists the new spelling after the shared menus.
  ContextMenu::addMenu({.className = "kmenu",
                        .resource = "KMenu",
                        .caption = "Kind",
                        .name = "_KIND",
                        .id = 500,
                        .entries = {Entry::item(501, "&One", "ONE"), Entry::subMenu(502, "&More", "MORE"),
                                    Entry::item(503, "&Three", "THREE"), Entry::endSubMenu()}});
  QStringList names;
  for (const MenuCase& m : expectedMenus()) names << m.className;
  EXPECT_EQ(ContextMenu::classNames(), names + QStringList{"kmenu"});
  const ContextMenu menu("KMenu");
  EXPECT_EQ(menu.popupId(), 500);
  EXPECT_EQ(menu.popupName(), "_KIND");
  EXPECT_EQ(menu.title(), "Kind");
  // The menu found by resource name shows the second registration's items, with Three in place of
  // Two.
  EXPECT_EQ(shown(&menu), (QStringList{"501 &One ONE", "[502 &More MORE]", "  503 &Three THREE"}));
}

TEST(ContextMenus, UnknownNameGivesAnEmptyMenu) {
  const ContextMenu menu("NOSUCHMENU");
  EXPECT_TRUE(menu.actions().isEmpty());
  // An unknown name gives popup id 0 and no actions.
  EXPECT_EQ(menu.popupId(), 0);
  EXPECT_TRUE(ContextMenu::table("NOSUCHMENU").isEmpty());
}

TEST(ContextMenus, ChosenItemReachesTheControlThatAnswersItElseTheWindow) {
  Target window({"SELECTFONT", "ALLSELECT", "UNDO"});
  Target control({"UNDO", "CUT", "COPY", "PASTE", "CLEAR"}, &window);
  ContextMenu menu("BBTMENU");
  menu.setTargets(&control, &window);
  menu.item(24604)->trigger();  // "&Undo": the control answers it
  menu.item(24606)->trigger();  // "&Font": only the window does
  // Cut is answered by the control, which is asked before the window.
  menu.item(24614)->trigger();
  EXPECT_EQ(control.got, (QStringList{"UNDO", "CUT"}));
  EXPECT_EQ(window.got, (QStringList{"SELECTFONT"}));
  // Nobody answers the merge-field command: it goes nowhere.
  EXPECT_FALSE(menu.choose(24620));
  // A disabled item sends nothing.
  menu.DISABLEITEM(24619);
  // The window answers ALLSELECT, yet a disabled item sends nothing and choose returns false.
  EXPECT_FALSE(menu.choose(24619));
  EXPECT_EQ(window.got, (QStringList{"SELECTFONT"}));
}

TEST(ContextMenus, SubMenusSendNothingTheirItemsDo) {
  const KindItems kinds;
  Target window({"ADDNUMBERFIELD", "ADDNUMBERFIELD270", "ADDDESC90", "DELETEOBJECT", "REVERSESTUB"});
  ContextMenu menu("DAMENU");
  menu.setTargets(nullptr, &window);
  ASSERT_NE(menu.subMenu(24585), nullptr);
  EXPECT_EQ(menu.nameOf(24585), "ADDNUMBERFIELD");
  // Choosing a sub-menu's own id sends nothing, even though the window answers ADDNUMBERFIELD,
  // which is the 24585 sub-menu's command name.
  EXPECT_FALSE(menu.choose(24585));
  EXPECT_FALSE(menu.choose(24582));
  EXPECT_TRUE(window.got.isEmpty());
  menu.item(24586)->trigger();
  menu.item(24587)->trigger();
  // 24584 is an item of DAMENU's own sub-menu 24582.
  menu.item(24584)->trigger();
  EXPECT_EQ(window.got, (QStringList{"ADDNUMBERFIELD", "ADDNUMBERFIELD270", "ADDDESC90"}));
}

TEST(ContextMenus, ASubMenuWhoseItemsAreAllDisabledIsDisabled) {
  const KindItems kinds;
  ContextMenu menu("DAMENU");
  for (int id : {24586, 24587}) menu.DISABLEITEM(id);
  EXPECT_TRUE(menu.isItemEnabled(24585));  // one item still offered
  menu.DISABLEITEM(24588);
  // All three of its items, 24586 to 24588, are now disabled.
  EXPECT_FALSE(menu.isItemEnabled(24585));
  menu.ENABLEITEM(24587);
  EXPECT_TRUE(menu.isItemEnabled(24585));
  // A sub-menu disabled by the program stays so while its items are enabled.
  menu.DISABLEITEM(24582);
  menu.ENABLEITEM(24583);
  // A DISABLEITEM on the sub-menu itself wins over its enabled items until ENABLEITEM is called on
  // it.
  EXPECT_FALSE(menu.isItemEnabled(24582));
  menu.ENABLEITEM(24582);
  EXPECT_TRUE(menu.isItemEnabled(24582));
  // Deleting the last enabled item leaves nothing to offer.
  menu.DISABLEITEM(24586);
  // 24587 was the only enabled item left, since 24588 has been off since earlier, so removing it
  // leaves nothing enabled.
  menu.DELETEITEM(24587);
  EXPECT_FALSE(menu.isItemEnabled(24585));
}

TEST(ContextMenus, DeleteCommandIsTheSameAcrossObjectMenus) {
  Target window({"DELETEOBJECT"});
  // The three menus use different ids but send the same DELETEOBJECT command.
  for (auto [cls, id] : {std::pair{"IDMENU", 24477}, {"TDMENU", 28136}, {"ODMENU", 6290}}) {
    ContextMenu menu(cls);
    menu.setTargets(nullptr, &window);
    EXPECT_TRUE(menu.choose(id)) << cls;
  }
  EXPECT_EQ(window.got, (QStringList{"DELETEOBJECT", "DELETEOBJECT", "DELETEOBJECT"}));
}

TEST(ContextMenus, InstancesAreIndependent) {
  ContextMenu a("BBTMENU"), b("BBTMENU");
  EXPECT_EQ(a.ids(), b.ids());
  a.DELETEITEM(24620);
  a.DISABLEITEM(24614);
  a.CHECKITEM(24607);
  EXPECT_EQ(a.item(24620), nullptr);
  EXPECT_NE(b.item(24620), nullptr);
  EXPECT_FALSE(a.isItemEnabled(24614));
  EXPECT_TRUE(b.isItemEnabled(24614));
  EXPECT_TRUE(a.isItemChecked(24607));
  EXPECT_FALSE(b.isItemChecked(24607));
  a.UNCHECKITEM(24607);
  a.ENABLEITEM(24614);
  EXPECT_FALSE(a.isItemChecked(24607));
  EXPECT_TRUE(a.isItemEnabled(24614));
  // Deleting a sub-menu takes its items with it.
  ContextMenu c("DAMENU");
  // Removing sub-menu 24582 also removes 24583 and 24584, leaving only the two plain items among
  // the ids.
  c.DELETEITEM(24582);
  EXPECT_EQ(c.item(24583), nullptr);
  EXPECT_EQ(c.ids(), (QList<int>{24580, 24581}));
}

TEST(ContextMenus, TargetsThatAreGoneReceiveNothing) {
  ContextMenu menu("PMENU");
  {
    Target window({"SAVE"});
    menu.setTargets(nullptr, &window);
  }
  // Once the window is destroyed, choose finds no target and returns false.
  EXPECT_FALSE(menu.choose(30706));
}

TEST(ContextMenus, RightClickOnTheControlOpensItsMenu) {
  Target window({"DESCEDIT"});
  Target field({}, &window);
  window.resize(200, 200);
  field.setGeometry(10, 10, 50, 50);
  window.show();
  ContextMenu menu("DEMENU");
  menu.installOn(&field, &window);
  EXPECT_EQ(menu.control(), &field);
  EXPECT_EQ(menu.window(), &window);
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), field.mapToGlobal(QPoint(5, 5)));
  // A mouse context-menu event on the installed control pops the menu up.
  QApplication::sendEvent(&field, &click);
  EXPECT_TRUE(menu.isVisible());
  menu.hide();
  // The field does not answer "&Edit field": the window does.
  menu.item(30725)->trigger();
  EXPECT_EQ(window.got, QStringList{"DESCEDIT"});

  ContextMenu canvasMenu("PMENU");
  // Popping up over a window makes that window the menu's window, with no control.
  canvasMenu.SHOWASPOPUP(&window, QPoint(20, 20));
  EXPECT_TRUE(canvasMenu.isVisible());
  EXPECT_EQ(canvasMenu.window(), &window);
  canvasMenu.hide();
}

TEST(ContextMenus, ACommandMayDestroyTheControlThatOwnsTheMenu) {
  // Deleting a field from its own menu takes the menu with it.
  class Deleter : public Target {
   public:
    Deleter() : Target({"DELETEOBJECT"}) {}
    bool perform(const QString& name) override {
      Target::perform(name);
      delete victim;
      return true;
    }
    QWidget* victim = nullptr;
  };
  Deleter window;
  auto* field = new Target({}, &window);
  // The menu is a child of field, so deleting field during perform deletes the menu too.
  auto* menu = new ContextMenu("ODMENU", field);
  menu->setTargets(field, &window);
  window.victim = field;
  QPointer<ContextMenu> watch(menu);
  menu->item(6290)->trigger();
  EXPECT_EQ(window.got, QStringList{"DELETEOBJECT"});
  // Triggering must still finish cleanly after the menu has been deleted from within its own
  // command.
  EXPECT_TRUE(watch.isNull());
}
