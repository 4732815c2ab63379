/*
 * Exercises the shell's menu bar and the designer lifecycle it drives: item ids, names, prompts
 * and enabled states; open commands and their parameters; closing, reopening, exit and close-all;
 * kind previews on hover; and the utility-window hooks. TestDesigner stands in for every
 * registered designer, records each construction in a static list and either gives up or completes
 * its layout choice according to a static flag. The fixture sets the data folder and registers
 * factories for three designer classes before it builds the shell, and undoes both in TearDown.
 * Static TestDesigner state outlives each test, so SetUp resets the parts that tests read.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/statusbar.h"
#include "shell/designerwindow.h"
#include "shell/kindpreview.h"
#include "shell/shellapp.h"
#include "shell/shellmenu.h"
#include "shell/standardshellwindow.h"
#include "shell/stationerykind.h"
#include "shell/tsize.h"
#include "shell/utilitywindows.h"

using namespace shell;

namespace {

// A designer as the shell sees it: it takes the layout selection's answer from `cancel`.
class TestDesigner : public DesignerWindow {
 public:
  // Filled before the cancel check, so a designer that gives up is recorded too; SetUp clears it
  // for each test.
  static inline QStringList opened;          // "CLASS PARAMETER" of every construction
  static inline bool cancel = false;         // the user cancels the layout selection
  // Read from the owner's OMSHOW at construction, so a test can see whether a preview was still
  // showing when the designer arrived; SetUp does not reset it.
  static inline bool previewAtOpening = false;

  // Either gives up and returns at once, or sets its format from the parameter, reports the layout
  // as chosen and finishes opening; the close and reopen tests depend on which of these two paths
  // runs.
  TestDesigner(STANDARDSHELLWINDOW* owner, const QString& cls, const QString& parameter)
      : DesignerWindow(owner, cls, parameter) {
    opened << cls + ' ' + parameter;
    previewAtOpening = owner->OMSHOW != nullptr;
    resize(200, 120);
    if (cancel) {
      giveUp();
      return;
    }
    // The format is the first four characters, trimmed: "BK010" gives "BK01" and "CA02" stays
    // "CA02". The reopen expected after a close ("BOOKMARKS BK01") carries this format, not the
    // original parameter.
    CFORMAT = parameter.left(4).trimmed();
    layoutChosen();
    finishOpening(QStringLiteral("Party"));
  }
  // Read by QUERYCLOSE; true makes the designer refuse to close, standing for unsaved work.
  bool refuse = false;
  int printed = 0;

  // Matches case-insensitively by upper-casing the name; perform counts only names that answers
  // accepts and reports false for the rest.
  bool answers(const QString& name) const override { return name.toUpper() == "PRINTIT"; }
  bool perform(const QString& name) override {
    if (!answers(name)) return false;
    ++printed;
    return true;
  }

 protected:
  bool QUERYCLOSE() override { return !refuse; }
};

// Captures the class name by value, so each registered factory builds a TestDesigner that reports
// its own class.
DesignerFactory factoryFor(const QString& cls) {
  return [cls](STANDARDSHELLWINDOW* owner, const QString& p) { return new TestDesigner(owner, cls, p); };
}

class MenuTest : public ::testing::Test {
 protected:
  // The shell is built only after the data folder and the three factories are in place, so the
  // enabled states checked in the first test are those seen with exactly these designers.
  void SetUp() override {
    files::setDataFolder(dir.path());
    TestDesigner::opened.clear();
    TestDesigner::cancel = false;
    for (const char* cls : {"BOOKMARKS", "TICKETS", "CALENDARS"}) registerDesigner(cls, factoryFor(cls));
    shell = new STANDARDSHELLWINDOW(&app);
    shell->show();
  }
  // The shell may already have deleted itself in the exit tests; then the QPointer is null and the
  // delete does nothing. Utility hooks are reset because several capture locals of a finished test
  // by reference.
  void TearDown() override {
    delete shell.data();
    for (const char* cls : {"BOOKMARKS", "TICKETS", "CALENDARS"}) registerDesigner(cls, {});
    utilityWindows() = {};
  }
  STANDARDSHELLMENU* menu() const { return shell->MENU(); }
  QAction* item(int id) const { return menu()->item(id); }
  // The static_cast is unchecked; it holds here only because every factory the fixture registers
  // builds a TestDesigner.
  QList<TestDesigner*> designers() const {
    QList<TestDesigner*> out;
    for (QWidget* w : shell->ACHILDWINDOWS()) out << static_cast<TestDesigner*>(w);
    return out;
  }
  // Lets posted deletions and the reopening that follows a close run.
  static void settle() {
    // One pass can post more work, such as a reopened designer that gives up and posts its own
    // deletion, so deferred deletes and pending events are run three times.
    for (int i = 0; i < 3; ++i) {
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }

  QTemporaryDir dir;
  APP app;
  // Held as a QPointer so the exit tests can tell a shell that deleted itself from one that is
  // still alive.
  QPointer<STANDARDSHELLWINDOW> shell;
};

}  // namespace

TEST_F(MenuTest, MenuBarHasEveryPopupAndItemWithItsIdNameAndPrompt) {
  ASSERT_NE(menu(), nullptr);
  struct Row {
    int id;
    const char* caption;
    const char* name;
    const char* description;
    bool enabled;  // with the bookmark, ticket and calendar designers and no utility windows
  } rows[] = {
      {27624, "&Selection", "FILE", "", true},
      {27625, "B&ingo Cards", "OPENBINGO", "", false},
      {27626, "&Raffle Tickets", "OPENTICKETS", "", true},
      {27627, "&Bookmarks", "OPENBOOKMARKS", "", true},
      {27628, "&Page numberer", "OPENPAGENUM", "", true},
      {27629, "&Wallet Calendars", "OPENCALENDARS", "", true},
      {27630, "&Envelopes", "OPENENVELOPES", "", false},
      {27631, "P&ost Cards", "OPENPOSTCARDS", "", false},
      {27632, "B&usiness Cards", "OPENCARDS", "", false},
      {27633, "&Door Hangers", "OPENHANGERS", "", false},
      {27634, "&Address Labels", "OPENLABELS", "", false},
      {27636, "Re&cent Selections", "SELECTION_RECENT_SELECTIONS", "", true},
      {27639, "E&xit\tAlt+F4", "FILEEXIT", "End of application", true},
      {27640, "&Utilities", "WINDOW", "Arrange child windows", true},
      {27642, "&Graphics Manager", "OPENIMAGES", "", false},
      {27643, "&Address List Manager", "EDITMERGE", "", false},
      {27646, "&Calendar Reference", "OPENREFCAL", "", false},
      {27647, "&Help", "HELP", "", true},
      {27648, "&Search Index", "HELPINDEX", "Index of help", true},
      {27651, "&Online", "ONLINE", "", true},
      {27653, "&What's New?", "WEB2", "", true},
      {27654, "Software &Updates", "WEB3", "", true},
  };
  // For each row, looks the action up by id and checks caption, command name, status tip and
  // enabled state; the id is streamed into each failure message.
  for (const Row& r : rows) {
    QAction* a = item(r.id);
    ASSERT_NE(a, nullptr) << r.id;
    EXPECT_EQ(a->text(), r.caption) << r.id;
    EXPECT_EQ(STANDARDSHELLMENU::nameOf(a), r.name) << r.id;
    EXPECT_EQ(a->statusTip(), r.description) << r.id;
    EXPECT_EQ(a->isEnabled(), r.enabled) << r.id;
  }
  EXPECT_EQ(STANDARDSHELLMENU::helpContextOf(item(27639)), "File_Exit");
  EXPECT_EQ(STANDARDSHELLMENU::helpContextOf(item(27624)), "File");

  // Bar order, and the Selection popup: ten kinds, separator, recent, separator, exit.
  QStringList bar;
  for (QAction* a : menu()->actions()) bar << a->text();
  EXPECT_EQ(bar, QStringList({"&Selection", "&Utilities", "&Help", "&Online"}));
  const QList<QAction*> sel = menu()->popup(27624)->actions();
  // Indices 0 to 9 are the kinds, 10 and 12 the separators, 11 the recent-selections popup and 13
  // Exit.
  ASSERT_EQ(sel.size(), 14);
  // Kind ids run consecutively in row order, so row k has id 27625 + k.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(STANDARDSHELLMENU::idOf(sel[k]), 27625 + k);
  EXPECT_TRUE(sel[10]->isSeparator() && sel[12]->isSeparator());
  EXPECT_EQ(sel[11], item(27636));
  EXPECT_EQ(sel[13], item(27639));
  // The start-up rebuild of the recent selections took the placeholder out; no layouts, no items.
  EXPECT_TRUE(menu()->popup(27636)->actions().isEmpty());
  EXPECT_EQ(item(27637), nullptr);
  QStringList utilities;
  // Only the ids are checked here; 27641, 27644 and 27645 are not in the table above, so their
  // captions and states go unchecked.
  for (QAction* a : menu()->popup(27640)->actions()) utilities << QString::number(STANDARDSHELLMENU::idOf(a));
  EXPECT_EQ(utilities.join(' '), "27641 27642 27643 27644 27645 27646");

  // The accelerator table: Alt+F4 sends Exit.
  ASSERT_EQ(menu()->ACCELERATOR().entries().size(), 1);
  EXPECT_EQ(menu()->ACCELERATOR().entries()[0].key, QKeySequence(Qt::ALT | Qt::Key_F4));
  EXPECT_EQ(menu()->ACCELERATOR().entries()[0].id, 27639);
}

TEST_F(MenuTest, OpenCommandsPassTheKindsDefaultOrTheGivenParameter) {
  // Page numberer and Raffle Tickets both open the TICKETS designer and differ only in their
  // default parameter, T0010 against T8810.
  item(27627)->trigger();  // &Bookmarks
  item(27628)->trigger();  // &Page numberer
  item(27626)->trigger();  // &Raffle Tickets
  shell->openByCommand("OPENCALENDARS", QStringLiteral("CA02"));
  // Coupons have no menu item but still open TICKETS, with TC010.
  shell->openByCommand("OPENCOUPONS");
  EXPECT_EQ(TestDesigner::opened,
            QStringList({"BOOKMARKS BK010", "TICKETS T0010", "TICKETS T8810", "CALENDARS CA02", "TICKETS TC010"}));

  // Every designer that was not given up is shown and listed, in opening order, and has disabled
  // its own item; the coupons have none.
  ASSERT_EQ(designers().size(), 5);
  for (TestDesigner* d : designers()) EXPECT_TRUE(d->isVisible()) << qPrintable(d->openParameter());
  EXPECT_EQ(shell->mdiArea()->subWindowList().size(), 5);
  for (int id : {27626, 27627, 27628, 27629}) EXPECT_FALSE(item(id)->isEnabled()) << id;

  // Blank, missing and non-text parameters all mean the default.
  TestDesigner::opened.clear();
  // With cancel set, each open records a construction but leaves no designer behind, so the four
  // calls below can be compared on their parameter alone.
  TestDesigner::cancel = true;
  shell->openByCommand("OPENBOOKMARKS", QStringLiteral("   "));
  shell->openByCommand("OPENBOOKMARKS", QString());
  shell->openByCommand("OPENBOOKMARKS", 5);
  // perform accepts the lower-case name, so command names are matched without regard to case.
  shell->perform("openbookmarks");
  EXPECT_EQ(TestDesigner::opened, QStringList({"BOOKMARKS BK010", "BOOKMARKS BK010", "BOOKMARKS BK010",
                                               "BOOKMARKS BK010"}));
}

TEST_F(MenuTest, AGivenUpDesignerIsNeitherShownNorListed) {
  TestDesigner::cancel = true;
  item(27627)->trigger();
  ASSERT_EQ(TestDesigner::opened.size(), 1);
  // The checks run after settle, so deletions posted while giving up have already run.
  settle();
  EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());
  EXPECT_TRUE(shell->mdiArea()->subWindowList().isEmpty());
  EXPECT_TRUE(shell->findChildren<TestDesigner*>().isEmpty());
  // A designer that gave up never holds its kind's item, so the item is still enabled.
  EXPECT_TRUE(item(27627)->isEnabled());
}

TEST_F(MenuTest, ClosingADesignerReopensItsKindUnlessFromRecentOrQuitting) {
  struct Case {
    const char* command;
    const char* cls;
    const char* parameter;
    int item;              // the item it holds while open; 0 for none
    const char* reopened;  // the designer opened by its closing; "" for none
  } cases[] = {
      {"OPENBOOKMARKS", "BOOKMARKS", "BK010", 27627, "BOOKMARKS BK01"},
      {"OPENBOOKMARKS", "BOOKMARKS", "BK013", 27627, ""},  // from the recent selections
      {"OPENPAGENUM", "TICKETS", "T0010", 27628, "TICKETS T001"},
      {"OPENTICKETS", "TICKETS", "T8810", 27626, "TICKETS T881"},
      {"OPENCOUPONS", "TICKETS", "TC010", 0, ""},  // coupons have no item and reopen nothing
  };
  for (const Case& c : cases) {
    TestDesigner::opened.clear();
    TestDesigner::cancel = false;
    // Opens through the kind table directly rather than the menu; the dereference relies on every
    // command in the table being known.
    shell->openKind(*kindByOpenCommand(c.command), QString(c.parameter));
    ASSERT_EQ(designers().size(), 1) << c.parameter;
    QPointer<TestDesigner> d = designers().first();
    if (c.item) {
      EXPECT_FALSE(item(c.item)->isEnabled()) << c.parameter;
    }
    // Set so the check after closing shows that the close reset the permanent status text to a
    // single space.
    shell->STATUSBAR_()->setPermanentText("Select Mode");

    // The reopened designer's selection is cancelled, so the round ends with nothing open.
    TestDesigner::cancel = true;
    // Closes the MDI frame rather than the designer itself; the frame's close still reaches the
    // designer and starts the reopen.
    d->parentWidget()->close();
    settle();
    EXPECT_TRUE(d.isNull()) << c.parameter;
    EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty()) << c.parameter;
    EXPECT_EQ(shell->STATUSBAR_()->permanentText(), " ") << c.parameter;
    if (c.item) {
      EXPECT_TRUE(item(c.item)->isEnabled()) << c.parameter;
    }
    // One construction for the open, plus the reopen when one is expected, for example "BOOKMARKS
    // BK010" then "BOOKMARKS BK01".
    QStringList expected{QString(c.cls) + ' ' + c.parameter};
    if (*c.reopened) expected << c.reopened;
    EXPECT_EQ(TestDesigner::opened, expected);
  }
}

TEST_F(MenuTest, AReopenedDesignerReplacesTheClosedOne) {
  item(27627)->trigger();
  QPointer<TestDesigner> first = designers().first();
  // Closes the designer widget itself; the reopen with format "BK01" takes its place and takes
  // over the Bookmarks item.
  first->close();
  settle();
  EXPECT_TRUE(first.isNull());
  ASSERT_EQ(designers().size(), 1);
  EXPECT_EQ(designers().first()->openParameter(), "BK01");
  EXPECT_FALSE(item(27627)->isEnabled());
}

TEST_F(MenuTest, ExitClosesDesignersWithoutReopeningThem) {
  item(27627)->trigger();
  item(27629)->trigger();
  // The first listed designer is the Bookmarks one, opened first; its refusal stops the first exit
  // with one designer left and the shell not ended.
  designers().first()->refuse = true;  // unsaved work kept
  shell->FILEEXIT();
  settle();
  ASSERT_EQ(designers().size(), 1);
  EXPECT_FALSE(shell->ended());
  designers().first()->refuse = false;
  // Cleared so that any reopen during the second exit would show up here.
  TestDesigner::opened.clear();
  shell->FILEEXIT();
  settle();
  EXPECT_TRUE(TestDesigner::opened.isEmpty());
  // The shell may have deleted itself on ending, so either a null pointer or an ended, empty shell
  // passes.
  EXPECT_TRUE(shell.isNull() || (shell->ended() && shell->ACHILDWINDOWS().isEmpty()));
}

TEST_F(MenuTest, CloseAllDestroysDesignersWithTheirFrames) {
  item(27627)->trigger();
  item(27629)->trigger();
  TestDesigner::opened.clear();
  shell->perform("CLOSEALL");
  settle();
  EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());
  EXPECT_TRUE(shell->mdiArea()->subWindowList().isEmpty());
  EXPECT_TRUE(TestDesigner::opened.isEmpty());  // destroyed, not closed: nothing reopens
}

TEST_F(MenuTest, AltF4RunsTheExitSequence) {
  // The key click reaches the shell's Alt+F4 handling only once the shell is the active window.
  QApplication::setActiveWindow(shell);
  ASSERT_TRUE(QTest::qWaitForWindowActive(shell));
  item(27627)->trigger();
  QTest::keyClick(shell, Qt::Key_F4, Qt::AltModifier);
  settle();
  EXPECT_TRUE(shell.isNull() || shell->ended());
  // Only the first open was recorded, so the designer closed by the exit was not reopened.
  EXPECT_EQ(TestDesigner::opened.size(), 1);
}

TEST_F(MenuTest, HoveringKindItemsShowsOnePreviewBesideTheMenu) {
  // A splash screen goes at the first highlight.
  app.INITIALIZE();
  QPointer<QWidget> splash = OSPLASH();
  ASSERT_FALSE(splash.isNull());

  const QRect area = shell->mdiArea()->geometry();
  struct Case {
    int id;
    const char* picture;
    QSize size;
    int top;
  } cases[] = {
      {27627, "ID_BK5", {442, 267}, 36},  // &Bookmarks, row 2
      {27630, "ID_ENV", {327, 165}, 87},  // &Envelopes, row 5
      {27625, "ID_B00", {141, 162}, 2},   // B&ingo Cards, row 0
      {27634, "ID_LBL", {336, 240}, 155},
  };
  for (const Case& c : cases) {
    item(c.id)->hover();
    EXPECT_TRUE(splash.isNull());
    // Exactly one TSIZE exists after each hover, so moving to another kind replaces the previous
    // preview rather than adding one.
    const QList<TSIZE*> previews = shell->findChildren<TSIZE*>();
    ASSERT_EQ(previews.size(), 1) << c.id;
    TSIZE* p = previews.first();
    EXPECT_EQ(shell->OMSHOW, p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->bitmapName(), c.picture);
    EXPECT_EQ(p->size(), c.size) << c.id;
    EXPECT_EQ(p->picture().size(), c.size) << c.id;
    EXPECT_EQ(p->x() - area.x(), 220) << c.id;
    EXPECT_EQ(p->y() - area.y(), c.top) << c.id;
  }

  // Leaving the kind items removes it: another item, another menu, the menu closing.
  const auto leave = [&](const std::function<void()>& how, const char* what) {
    item(27627)->hover();
    ASSERT_NE(shell->OMSHOW, nullptr) << what;
    how();
    EXPECT_EQ(shell->OMSHOW, nullptr) << what;
    EXPECT_TRUE(shell->findChildren<TSIZE*>().isEmpty()) << what;
  };
  leave([&] { item(27639)->hover(); }, "Exit");
  leave([&] { item(27636)->hover(); }, "Recent Selections");
  leave([&] { item(27640)->hover(); }, "Utilities title");
  leave([&] { item(27652)->hover(); }, "an Online item");
  leave(
      [&] {
        QMenu* m = menu()->popup(27624);
        // Opening the Selection popup and hiding it again stands in for the menu closing.
        m->popup(shell->mapToGlobal(QPoint(0, 20)));
        m->hide();
      },
      "menu closed");

  // The mouse on the open menu: a disabled kind (no envelope designer here) takes the highlight
  // and shows its picture too.
  QMenu* selection = menu()->popup(27624);
  menu()->setActiveAction(item(27624));  // opened from the bar, as a click does
  ASSERT_TRUE(selection->isVisible());
  ASSERT_FALSE(item(27630)->isEnabled());
  // Sends a real mouse move to the popup at the action's centre, so the menu's own highlighting
  // runs instead of QAction::hover.
  const auto moveTo = [selection](QAction* a) {
    const QPointF at = selection->actionGeometry(a).center();
    QMouseEvent move(QEvent::MouseMove, at, selection->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(selection, &move);
  };
  moveTo(item(27625));
  moveTo(item(27630));
  ASSERT_NE(shell->OMSHOW, nullptr);
  EXPECT_EQ(static_cast<TSIZE*>(shell->OMSHOW.data())->bitmapName(), "ID_ENV");
  moveTo(item(27639));
  EXPECT_EQ(shell->OMSHOW, nullptr);
  // Leaving the kinds for Exit also puts Exit's status tip on the status bar.
  EXPECT_EQ(shell->STATUSBAR_()->currentMessage(), "End of application");
  selection->hide();

  // Choosing a kind while its preview shows removes the preview before the designer comes.
  item(27627)->hover();
  item(27627)->trigger();
  // False means the preview was gone before the designer's constructor ran.
  EXPECT_FALSE(TestDesigner::previewAtOpening);
  EXPECT_EQ(shell->OMSHOW, nullptr);
}

TEST_F(MenuTest, EveryKindHasItsPreviewPictureAtItsSize) {
  int pictures = 0;
  for (const StationeryKind& k : kinds()) {
    // Kinds with a negative row have no menu row and no preview, and are skipped.
    if (k.row < 0) continue;
    const QImage img = previewPicture(k.preview).toImage();
    EXPECT_EQ(img.size(), k.previewSize) << qPrintable(k.preview);
    EXPECT_FALSE(img.hasAlphaChannel()) << qPrintable(k.preview);
    // A drawing, not an empty field: more than a handful of colours.
    QSet<QRgb> colours;
    // Samples every third pixel in both directions and counts distinct colours.
    for (int y = 0; y < img.height(); y += 3)
      for (int x = 0; x < img.width(); x += 3) colours.insert(img.pixel(x, y));
    EXPECT_GT(colours.size(), 20) << qPrintable(k.preview);
    ++pictures;
  }
  // Ten pictures, one for each kind item in the Selection popup.
  EXPECT_EQ(pictures, 10);
  // An unknown picture name yields a null pixmap.
  EXPECT_TRUE(previewPicture("IDT_VENTREL").isNull());
}

TEST_F(MenuTest, TheTicketDesignerHoldsTheItemOfItsForm) {
  struct Case {
    const char* cls;
    const char* format;
    int menuId;
    const char* reopen;
  } cases[] = {
      {"TICKETS", "T881", 27626, "OPENTICKETS"}, {"TICKETS", "T001", 27628, "OPENPAGENUM"},
      {"TICKETS", "T808", 0, ""},                {"TICKETS", "TC01", 0, ""},
      {"BOOKMARKS", "BK01", 27627, "OPENBOOKMARKS"}, {"HANGERS", "HA02", 27633, "OPENHANGERS"},
  };
  for (const Case& c : cases) {
    // The kind table is consulted without any designer for HANGERS being registered, so the lookup
    // does not depend on the registered factories.
    const StationeryKind* k = kindOfDesigner(c.cls, c.format);
    // A null result counts as id 0 and no command, so the T808 and TC01 rows pass whether the
    // format has no kind at all or has one without an item.
    EXPECT_EQ(k ? k->menuId : 0, c.menuId) << c.format;
    EXPECT_EQ(k ? k->openCommand : QString(), c.reopen) << c.format;
  }
}

TEST_F(MenuTest, CommandsOfTheActiveDesignerAreRunByName) {
  item(27627)->trigger();
  TestDesigner* d = designers().first();
  // Making the designer's frame the active subwindow is what routes unknown shell commands to this
  // designer.
  shell->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(d->parentWidget()));
  menu()->run("PRINTIT");
  EXPECT_EQ(d->printed, 1);
  menu()->run("NOSUCHCOMMAND");  // neither the shell nor the designer has it: nothing happens
  EXPECT_EQ(d->printed, 1);
}

namespace {
// Counts its constructions through the given counter, so a test can tell how many dialogs a hook
// made.
class Counted : public QDialog {
 public:
  explicit Counted(QWidget* owner, int* count) : QDialog(owner) { ++*count; }
};
}  // namespace

TEST_F(MenuTest, UtilityWindowsAreOfferedOnceProvided) {
  int managers = 0;
  QVariantList lastArgs;
  // Starts as a value that is neither null nor the shell, so the later checks prove the hook
  // really set it.
  QWidget* lastOwner = reinterpret_cast<QWidget*>(1);
  utilityWindows().DLGIMAGES = [&](QWidget* owner, const QVariantList& args) {
    lastOwner = owner;
    lastArgs = args;
    // The graphics manager is made without a parent whatever owner is passed; the Calendar
    // Reference below is parented to its owner and so shows up in findChildren.
    return new Counted(nullptr, &managers);
  };
  int calendars = 0;
  utilityWindows().REFCAL = [&](QWidget* owner) { return new Counted(owner, &calendars); };
  // The shell is rebuilt after the hooks are set, so its items are enabled against the new hooks.
  delete shell.data();
  shell = new STANDARDSHELLWINDOW(&app);
  EXPECT_TRUE(item(27642)->isEnabled());
  EXPECT_TRUE(item(27646)->isEnabled());
  EXPECT_FALSE(item(27643)->isEnabled());  // the address book is not there yet

  // One graphics manager, shown again while it lives, made anew once it is gone.
  item(27642)->trigger();
  item(27642)->trigger();
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(lastOwner, nullptr);
  EXPECT_TRUE(lastArgs.isEmpty());
  ASSERT_FALSE(shell->OIMGR.isNull());
  EXPECT_TRUE(shell->OIMGR->isVisible());
  // Deleting the manager clears the OIMGR QPointer, so the next trigger makes a new one.
  delete shell->OIMGR.data();
  EXPECT_TRUE(shell->OIMGR.isNull());
  item(27642)->trigger();
  EXPECT_EQ(managers, 2);
  delete shell->OIMGR.data();

  // VIEWIMAGES: owned by the shell, shown modally through the question seam, then destroyed.
  {
    // The scripted asker answers the modal show with 0 and records that a "dialog" was asked.
    gui::ScriptedAsker s;
    s.answer(0);
    shell->VIEWIMAGES();
    EXPECT_EQ(lastOwner, shell.data());
    // VIEWIMAGES passes the shell as owner and the arguments (empty string, true), unlike the menu
    // item, which passed neither.
    EXPECT_EQ(lastArgs, QVariantList({QString(), true}));
    ASSERT_EQ(s.asked.size(), 1u);
    EXPECT_EQ(s.asked[0].kind, "dialog");
  }

  // Every Calendar Reference command opens one more.
  item(27646)->trigger();
  item(27646)->trigger();
  EXPECT_EQ(calendars, 2);
  // Both reference calendars are children of the shell, one for each trigger.
  EXPECT_EQ(shell->findChildren<Counted*>().size(), 2);
}

TEST_F(MenuTest, AddressListManagerReturnsToTheSelectionWithoutNesting) {
  int depth = 0, deepest = 0;
  QStringList preselected, edited;
  QList<AddressFileChoice> choices{{"maildata.dbf", true}, {"SAMPLE.DBF", true}, {"", false}};
  utilityWindows().DLGFILESELECT = [&](QWidget*, const QString& preselect) {
    ++depth;
    deepest = std::max(deepest, depth);
    preselected << preselect;
    // An empty queue returns a default choice, so an extra selection beyond those scripted ends
    // the loop instead of failing.
    const AddressFileChoice c = choices.isEmpty() ? AddressFileChoice{} : choices.takeFirst();
    --depth;
    return c;
  };
  // The editor's "&Return" asks the shell for the selection again, from inside the editor.
  utilityWindows().MERGEEDIT = [&](QWidget* owner, const QString& file) {
    ++depth;
    deepest = std::max(deepest, depth);
    edited << file;
    // Calls back into EDITMERGE from inside the editor, as the editor's "&Return" does; if the
    // shell ran the selection right there, depth would reach 2.
    static_cast<STANDARDSHELLWINDOW*>(owner)->EDITMERGE(file);
    --depth;
  };
  delete shell.data();
  shell = new STANDARDSHELLWINDOW(&app);
  ASSERT_TRUE(item(27643)->isEnabled());
  item(27643)->trigger();
  // Trace: the first selection is preselected blank and picks maildata.dbf; after its edit and
  // Return the selection comes back preselected with it and picks SAMPLE.DBF; after that edit the
  // third selection gets the last, unconfirmed choice and the command ends.
  EXPECT_EQ(preselected, QStringList({"", "maildata.dbf", "SAMPLE.DBF"}));
  EXPECT_EQ(edited, QStringList({"maildata.dbf", "SAMPLE.DBF"}));
  // A deepest level of 1 shows that every selection and edit ran one after another at the top
  // level, never nested.
  EXPECT_EQ(deepest, 1);

  // An editor left without "&Return" ends the command.
  choices = {{"maildata.dbf", true}, {"never", true}};
  preselected.clear();
  // An editor that never calls back stands for one left without "&Return".
  utilityWindows().MERGEEDIT = [&](QWidget*, const QString&) {};
  shell->EDITMERGE(QStringLiteral("SAMPLE.DBF"));
  EXPECT_EQ(preselected, QStringList({"SAMPLE.DBF"}));
  // Only one selection ran, so "never" is still queued.
  EXPECT_EQ(choices.size(), 1);
}
