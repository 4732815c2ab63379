// The recent selections: which layouts the Selection menu lists, what choosing one opens, and how
// the items follow the open designers across rebuilds of the menu.

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/table.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "layouts/layouts.h"
#include "layouts/preferences.h"
#include "shell/app.h"
#include "shell/designer.h"
#include "shell/recent.h"
#include "shell/shellmenu.h"
#include "shell/shellwindow.h"
#include "support/testutil.h"

using namespace shell;

namespace {

// A designer that loads the layout of its recent slot, or else asks its layout selection.
class RecentDesigner : public DesignerWindow {
 public:
  static inline QStringList opened;   // "CLASS PARAMETER -> FORMAT/NAME"
  static inline int selections = 0;   // layout selection dialogs shown

  RecentDesigner(STANDARDSHELLWINDOW* owner, const QString& cls, const QString& parameter)
      : DesignerWindow(owner, cls, parameter) {
    resize(200, 120);
    QString format = parameter.left(4).trimmed();
    QString name;
    if (NKEY >= 1 && NKEY <= 5) {
      format = recentSlot(NKEY).format.trimmed();
      name = recentSlot(NKEY).name.trimmed();
    } else {
      ++selections;
      QDialog selection;
      selection.setWindowTitle("Select layout");
      if (gui::asker().dialog(selection) != 1) {
        giveUp();
        return;
      }
    }
    CFORMAT = format;
    opened << cls + ' ' + parameter + " -> " + format + '/' + name;
    layoutChosen();
    finishOpening(name);
  }
};

const QStringList kClasses{"BOOKMARKS", "TICKETS", "CALENDARS", "BINGO"};

struct Row {
  QString foid, lode, dstamp, tstamp;
  bool deleted = false;
};

class RecentTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    files::setDataFolder(dir.path() + "/");
    layouts::CURRENTPREFERENCES().NETPATH.clear();
    db::setHideDeleted(true);
    RecentDesigner::opened.clear();
    RecentDesigner::selections = 0;
    for (const QString& cls : kClasses)
      registerDesigner(cls, [cls](STANDARDSHELLWINDOW* o, const QString& p) { return new RecentDesigner(o, cls, p); });
  }
  void TearDown() override {
    delete shell;
    for (const QString& cls : kClasses) registerDesigner(cls, {});
    recentSelections().clear();
  }

  void writeLayouts(const QList<Row>& rows) {
    ASSERT_TRUE(db::Table::create(dir.path() + "/layout.dbf", layouts::layoutStructure()));
    layouts::LAYOUTS t;
    ASSERT_TRUE(t.USED());
    for (const Row& r : rows) {
      ASSERT_TRUE(t.APPEND());
      t.FIELDPUT("FOID", r.foid);
      t.FIELDPUT("LODE", r.lode);
      t.FIELDPUT("DSTAMP", r.dstamp);
      t.FIELDPUT("TSTAMP", r.tstamp);
      if (r.deleted) t.DELETE();
    }
    ASSERT_TRUE(t.COMMIT());
    t.CLOSE();
  }

  void start() {
    shell = new STANDARDSHELLWINDOW(&app);
    shell->show();
  }
  STANDARDSHELLMENU* menu() const { return shell->MENU(); }
  // The recent submenu as "id caption" lines.
  QStringList recentItems() const {
    QStringList lines;
    for (QAction* a : menu()->popup(ID_RECENT_MENU)->actions())
      lines << QString::number(STANDARDSHELLMENU::idOf(a)) + ' ' + a->text();
    return lines;
  }
  bool enabled(int id) const { return menu()->isItemEnabled(id); }

  QTemporaryDir dir;
  APP app;
  STANDARDSHELLWINDOW* shell = nullptr;
};

TEST_F(RecentTest, AnAmpersandInALayoutNameShowsAsItIs) {
  writeLayouts({{"T001", "Page nums #1 <&>", "20240302", "12:00:00"}});
  start();
  // "&&" is how a menu shows one "&": the name is no mnemonic.
  EXPECT_EQ(recentItems(), QStringList({"13001 Page - Page nums #1 <&&>"}));
  EXPECT_EQ(menu()->item(13001)->statusTip(), "Page - Page nums #1 <&>");
}

TEST_F(RecentTest, ListsTheFiveNewestSavesNewestFirstWithTheirKindsCaption) {
  writeLayouts({
      {"CA01", "Year planner", "20240301", "09:00:00"},
      {"BK01", " Party ", "20240305", "17:45:10"},  // newest
      {"T881", "Raffle", "20240305", "08:00:00"},
      {"EN01", "Oldest", "20240101", "10:00:00"},   // sixth: left out
      {"BI01", "Bingo night", "20240304", "23:59:59"},
      {"BK01", "Deleted one", "20240306", "10:00:00", true},
      {"T001", "Pages", "20240302", "12:00:00"},
      {"LA01", "Seventh", "20231231", "23:00:00"},
  });
  start();
  EXPECT_EQ(recentItems(), QStringList({"13001 Bookmark - Party", "13002 Ticket - Raffle", "13003 Bingo - Bingo night",
                                        "13004 Page - Pages", "13005 Calendar - Year planner"}));
  ASSERT_EQ(recentSelections().size(), 5);
  // The slot keeps the name as stored; the caption trims it.
  EXPECT_EQ(recentSlot(1).format, "BK01");
  EXPECT_EQ(recentSlot(1).name, QString(" Party").leftJustified(40));
  // Each item's command and prompt.
  EXPECT_EQ(STANDARDSHELLMENU::nameOf(menu()->item(13003)), "OPENITEM3");
  EXPECT_EQ(menu()->item(13003)->statusTip(), "Bingo - Bingo night");
  for (int id = 13001; id <= 13005; ++id) EXPECT_TRUE(enabled(id)) << id;
  // The recent index was built in the data folder.
  EXPECT_TRUE(QFile::exists(dir.path() + "/last5.ntx"));
}

TEST_F(RecentTest, ABlankSaveTimeEndsTheList) {
  writeLayouts({
      {"BK01", "First", "20240305", "10:00:00"},
      {"BK01", "Second", "20240304", "10:00:00"},
      {"BK01", "No time", "20240303", "        "},  // third newest
      {"BK01", "Older", "20240302", "10:00:00"},
      {"BK01", "Oldest", "20240301", "10:00:00"},
  });
  start();
  EXPECT_EQ(recentItems(), QStringList({"13001 Bookmark - First", "13002 Bookmark - Second"}));
  EXPECT_FALSE(recentSlot(3).filled());
  EXPECT_EQ(recentSlot(5).format, " ");
  EXPECT_EQ(recentSlot(5).name, " ");
}

TEST_F(RecentTest, CaptionsByKindCode) {
  const struct {
    const char* format;
    const char* caption;
  } cases[] = {
      {"EN01", "Envelope - x"}, {"CA02", "Calendar - x"}, {"BK01", "Bookmark - x"}, {"PO01", "Post Card - x"},
      {"T001", "Page - x"},     {"HA02", "Hanger - x"},   {"T881", "Ticket - x"},   {"BI01", "Bingo - x"},
      {"BC01", "Card - x"},     {"LA01", "Label - x"},    {"TC01", "x"},            {"ZZ01", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(recentCaption({c.format, "  x  "}), c.caption) << c.format;
  EXPECT_EQ(recentDesignerClass("T881"), "TICKETS");
  EXPECT_EQ(recentDesignerClass("T001"), "TICKETS");
  EXPECT_EQ(recentDesignerClass("CA01"), "CALENDARS");
  EXPECT_EQ(recentDesignerClass("TC01"), "");
}

TEST_F(RecentTest, ATableThatCannotBeUsedGivesAnEmptyList) {
  // No table at all, and a damaged table.
  const std::function<void(RecentTest&)> setups[] = {
      [](RecentTest&) {},
      [](RecentTest& t) { testutil::writeFile(t.dir.path() + "/layout.dbf", QByteArray("\x03garbage", 8)); },
  };
  for (const auto& setup : setups) {
    QFile::remove(dir.path() + "/layout.dbf");
    QDir(dir.path() + "/last5.ntx").removeRecursively();
    setup(*this);
    recentSelections().clear();
    gui::ScriptedAsker asker;  // error reports answered as closed: go on
    delete shell;
    start();
    EXPECT_TRUE(recentItems().isEmpty());
    ASSERT_EQ(recentSelections().size(), 5);
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(recentSlot(n).filled());
    shell->OPENITEM1();  // nothing to open, and no failure
    EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());
  }
}

// An index that cannot be written where it goes (a full disk, a folder in its place)
// still orders the layouts: the recent selections do not go empty.
TEST_F(RecentTest, AnIndexThatCannotBeWrittenStillGivesTheList) {
  writeLayouts({{"BK01", "Party", "20240305", "10:00:00"}, {"T881", "Raffle", "20240306", "10:00:00"}});
  QDir(dir.path()).mkdir("last5.ntx");
  gui::ScriptedAsker asker;
  start();
  EXPECT_EQ(recentItems(), QStringList({"13001 Ticket - Raffle", "13002 Bookmark - Party"}));
  EXPECT_TRUE(QFileInfo(dir.path() + "/last5.ntx").isDir());
}

TEST_F(RecentTest, ChoosingAnItemOpensItsDesignerOnThatLayoutWithoutTheSelection) {
  writeLayouts({
      {"T881", "Raffle", "20240305", "10:00:00"},
      {"T001", "Pages", "20240304", "10:00:00"},
      {"BK01", "Party", "20240303", "10:00:00"},
      {"T882", "Raffle two", "20240302", "10:00:00"},
  });
  start();
  gui::ScriptedAsker asker;
  menu()->item(13002)->trigger();
  ASSERT_EQ(RecentDesigner::opened, QStringList({"TICKETS T0012 -> T001/Pages"}));
  EXPECT_EQ(RecentDesigner::selections, 0);
  EXPECT_TRUE(asker.asked.empty());
  ASSERT_EQ(shell->ACHILDWINDOWS().size(), 1);
  EXPECT_TRUE(shell->ACHILDWINDOWS().first()->isVisible());
  // A page numberer is open: its kind's item is closed, the raffle tickets' and others' are not.
  EXPECT_TRUE(enabled(13001));
  EXPECT_FALSE(enabled(13002));
  EXPECT_TRUE(enabled(13003));
  EXPECT_TRUE(enabled(13004));
  EXPECT_TRUE(shell->ISCHILDOPEN("T0"));
  EXPECT_FALSE(shell->ISCHILDOPEN("T8"));
  EXPECT_TRUE(shell->CHILDFOUND("TICKETS"));
  EXPECT_FALSE(shell->ISCHILDOPEN("XX"));

  menu()->item(13003)->trigger();
  EXPECT_EQ(RecentDesigner::opened.last(), "BOOKMARKS BK013 -> BK01/Party");
  EXPECT_FALSE(enabled(13003));

  // Closing the page numberer brings its item back, and does not return to its layout selection.
  delete shell->ACHILDWINDOWS().first();
  QCoreApplication::processEvents();
  EXPECT_TRUE(enabled(13002));
  EXPECT_FALSE(enabled(13003));
  EXPECT_EQ(RecentDesigner::selections, 0);
}

TEST_F(RecentTest, ARebuildKeepsOpenKindsClosedAndCanDisableEveryRecentItem) {
  writeLayouts({
      {"BK01", "Party", "20240305", "10:00:00"},
      {"CA01", "Year", "20240304", "10:00:00"},
  });
  start();
  gui::ScriptedAsker asker;
  menu()->item(13001)->trigger();  // a bookmark designer on "Party"
  ASSERT_EQ(shell->ACHILDWINDOWS().size(), 1);
  ASSERT_FALSE(enabled(27627));

  // A save makes the recent items again, maybe from inside one of them; the menu itself,
  // built with the window, stays.
  QPointer<STANDARDSHELLMENU> before = menu();
  QPointer<QAction> oldItem = menu()->item(13001);
  shell->GETLAST5();
  EXPECT_EQ(menu(), before.data());
  ASSERT_FALSE(oldItem.isNull()) << "an old recent item goes only once its command has returned";
  EXPECT_NE(menu()->item(13001), oldItem.data());
  EXPECT_EQ(recentItems(), (QStringList{"13001 Bookmark - Party", "13002 Calendar - Year"}));
  EXPECT_FALSE(enabled(27627)) << "the open bookmark designer's Selection item";
  EXPECT_FALSE(enabled(13001)) << "a second window on the open layout";
  EXPECT_TRUE(enabled(13002));
  EXPECT_TRUE(enabled(27629));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(oldItem.isNull());
  EXPECT_EQ(menu(), before.data());

  shell->GETLAST5(true);  // as the ticket designer's save asks
  EXPECT_FALSE(enabled(13001));
  EXPECT_FALSE(enabled(13002));
  shell->GETLAST5(QString("yes"));  // not a logical: FALSE
  EXPECT_TRUE(enabled(13002));
  shell->GETLAST5(true);
  ASSERT_TRUE(shell->perform("GETLAST5"));  // by name, as the start-up and a restore reach it
  EXPECT_TRUE(enabled(13002));
}

}  // namespace
