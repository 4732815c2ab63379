// The layout document without a window: its descriptor operations and its save.

#include "layouts/layoutdocument.h"

#include "db/table.h"
#include "files/datafolder.h"
#include "layouts/preferences.h"

#include <QTemporaryDir>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

using namespace layouts;

TEST(LayoutDocument, AddLayerReorderAndDeleteMarkTheLayoutChangedOnlyWhenTheyChangeIt) {
  LayoutDocument doc;
  EXPECT_EQ(doc.ADD(Descriptor::newImage(1, 2), "a.bmp"), 1);
  EXPECT_EQ(doc.ADD(Descriptor::newTextBlock(3, 4)), 2);
  EXPECT_TRUE(doc.LCHANGE);
  EXPECT_EQ(doc.ALAYOUT[1].text, "a.bmp");

  doc.LCHANGE = false;
  EXPECT_FALSE(doc.SETLAYER(2, Layer::Under));  // a text has no layer
  EXPECT_FALSE(doc.LCHANGE);
  EXPECT_TRUE(doc.SETLAYER(1, Layer::Under));
  EXPECT_TRUE(doc.LCHANGE);
  doc.LCHANGE = false;
  EXPECT_FALSE(doc.SETLAYER(1, Layer::Under));  // already there
  EXPECT_FALSE(doc.LCHANGE);

  EXPECT_EQ(doc.MOVETOFRONT(2), 1);
  EXPECT_TRUE(doc.LCHANGE);
  EXPECT_EQ(doc.ALAYOUT[1].descriptor.kindLetter(), 'R');
  doc.DELETEOBJECT(1);
  EXPECT_EQ(doc.ALAYOUT[1].descriptor.kindLetter(), 'I');
  EXPECT_TRUE(doc.ALAYOUT[2].isEmpty());

  for (int n = 2; n <= LayoutSlots::Count; ++n) ASSERT_EQ(doc.ADD(Descriptor::newImage(0, 0)), n);
  doc.LCHANGE = false;
  EXPECT_EQ(doc.ADD(Descriptor::newImage(0, 0)), 0);  // all 42 used: nothing changed
  EXPECT_FALSE(doc.LCHANGE);
  EXPECT_TRUE(doc.ALAYOUT.OUTOFOBJECTS());
}

// Each slot edit either changes the slot, marks the layout changed and reports the slot,
// or - for a free slot or a kind the edit is not for - changes and reports nothing.
TEST(LayoutDocument, SlotEditsMarkTheLayoutChangedAndReportTheSlotOnlyWhenTheyApply) {
  LayoutDocument doc;
  doc.ADD(Descriptor::newNumber(10, 20, Turn::None), "0001");
  doc.ADD(Descriptor::newCalendar(30, 40, 2027));
  doc.ADD(Descriptor::newImage(0, 0), "a.bmp");
  std::vector<int> reported;
  doc.slotChanged = [&](int n) { reported.push_back(n); };
  const FontSpec font = FontSpec::fromText(QStringLiteral("!  7270000Times New Roman"));

  struct Case {
    const char* what;
    std::function<bool()> edit;
    int slot;  // 0: the edit does not apply
    std::function<bool()> holds;
  };
  const std::vector<Case> cases = {
      {"text", [&] { return doc.SETTEXT(1, "0042"); }, 1, [&] { return doc.ALAYOUT[1].text == "0042"; }},
      {"text of a free slot", [&] { return doc.SETTEXT(4, "x"); }, 0, [&] { return doc.ALAYOUT[4].text.isEmpty(); }},
      {"place", [&] { return doc.SETPLACE(1, 5, 6, 70, 80); }, 1,
       [&] { const Descriptor& d = doc.ALAYOUT[1].descriptor;
             return d.x() == 5 && d.y() == 6 && d.w() == 70 && d.h() == 80; }},
      {"the same place again", [&] { return doc.SETPLACE(1, 5, 6, 70, 80); }, 0, [] { return true; }},
      {"place of slot 0", [&] { return doc.SETPLACE(0, 5, 6, 7, 8); }, 0, [] { return true; }},
      {"font", [&] { return doc.SETFONT(1, font); }, 1,
       [&] { return doc.ALAYOUT[1].descriptor.font().text() == font.text(); }},
      {"Roman", [&] { return doc.EDIT(1, Edit::NumChange); }, 1, [&] { return doc.ALAYOUT[1].descriptor.roman(); }},
      {"Roman on a picture", [&] { return doc.EDIT(3, Edit::NumChange); }, 0, [] { return true; }},
      {"start month", [&] { return doc.SETCALENDARSTART(2, 6, 2027); }, 2,
       [&] { return doc.ALAYOUT[2].descriptor.calendarStart() == QDate(2027, 6, 1); }},
      {"start month of a number", [&] { return doc.SETCALENDARSTART(1, 6, 2027); }, 0,
       [&] { return !doc.ALAYOUT[1].descriptor.calendarStart().isValid(); }},
      {"hide", [&] { return doc.EDIT(2, Edit::CalendarHide); }, 2,
       [&] { return doc.ALAYOUT[2].descriptor.kindLetter() == 'X'; }},
  };
  for (const Case& c : cases) {
    doc.LCHANGE = false;
    reported.clear();
    EXPECT_EQ(c.edit(), c.slot != 0) << c.what;
    EXPECT_EQ(doc.LCHANGE, c.slot != 0) << c.what;
    EXPECT_EQ(reported, c.slot ? std::vector<int>{c.slot} : std::vector<int>{}) << c.what;
    EXPECT_TRUE(c.holds()) << c.what;
  }
}

// The selection is two slot numbers; reordering and deleting keep each on its object.
// The selection and the windows' editors follow the objects: each move reports, for every
// new slot, the old slot of what it now holds.
TEST(LayoutDocument, TheSelectionFollowsItsObjectsThroughMovesAndDeletes) {
  struct Case {
    const char* what;
    std::function<void(LayoutDocument&)> op;
    int edit, image;  // where the selection of slots 3 and 2 ends up
    std::vector<int> from;  // the old slots of new slots 1 to 4
  };
  const std::vector<Case> cases = {
      {"selected to the front", [](LayoutDocument& d) { d.MOVETOFRONT(3); }, 1, 3, {3, 1, 2, 4}},
      {"another to the front", [](LayoutDocument& d) { d.MOVETOFRONT(4); }, 4, 3, {4, 1, 2, 3}},
      {"selected to the back", [](LayoutDocument& d) { d.MOVETOBACK(3); }, 4, 2, {1, 2, 4, 3}},
      {"slot 1 to the back", [](LayoutDocument& d) { d.MOVETOBACK(1); }, 2, 1, {2, 3, 4, 1}},
      {"selected deleted", [](LayoutDocument& d) { d.DELETEOBJECT(3); }, 0, 2, {1, 2, 4, 0}},
      {"one before deleted", [](LayoutDocument& d) { d.DELETEOBJECT(1); }, 2, 1, {2, 3, 4, 0}},
      {"one after deleted", [](LayoutDocument& d) { d.DELETEOBJECT(4); }, 3, 2, {1, 2, 3, 0}},
  };
  for (const Case& c : cases) {
    LayoutDocument doc;
    for (const char* name : {"a", "b", "c", "d"}) doc.ADD(Descriptor::newImage(0, 0), name);
    doc.NSELEDIT = 3;
    doc.NSELIMAGE = 2;
    std::vector<std::vector<int>> reports;
    doc.slotsMoved = [&](const std::vector<int>& from) { reports.push_back(from); };
    c.op(doc);
    ASSERT_EQ(reports.size(), 1u) << c.what;
    ASSERT_EQ(reports[0].size(), size_t(LayoutSlots::Count)) << c.what;
    EXPECT_EQ(std::vector<int>(reports[0].begin(), reports[0].begin() + 4), c.from) << c.what;
    EXPECT_EQ(reports[0][4], 0) << c.what;
    EXPECT_EQ(doc.NSELEDIT, c.edit) << c.what;
    EXPECT_EQ(doc.NSELIMAGE, c.image) << c.what;
    if (c.edit) { EXPECT_EQ(doc.ALAYOUT[c.edit].text, "c") << c.what; }
    EXPECT_EQ(doc.ALAYOUT[c.image].text, "b") << c.what;
  }

  // A compression reports only when something moves.
  LayoutDocument doc;
  doc.ALAYOUT[1].descriptor = doc.ALAYOUT[3].descriptor = Descriptor::newImage(0, 0);
  std::vector<std::vector<int>> reports;
  doc.slotsMoved = [&](const std::vector<int>& from) { reports.push_back(from); };
  doc.COMPRESS();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(std::vector<int>(reports[0].begin(), reports[0].begin() + 3), (std::vector<int>{1, 3, 0}));
  doc.COMPRESS();
  EXPECT_EQ(reports.size(), 1u);
}

TEST(LayoutDocument, SavingTakesTheNameAndAViewOnlyOrFailedSaveKeepsTheLayoutChanged) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString previous = files::dataFolder();
  files::setDataFolder(dir.path() + "/");
  ASSERT_TRUE(db::Table::create(dir.path() + "/layout.dbf", layoutStructure()));
  CURRENTPREFERENCES().NETPATH.clear();
  db::setHideDeleted(true);
  {
    LAYOUTS table;
    LayoutDocument doc;
    doc.ADD(Descriptor::newRotText(30, 40, Turn::Right), "Hello");

    doc.LVIEWONLY = true;
    EXPECT_EQ(doc.SAVE(table, "BK01", "Party", std::nullopt), LAYOUTS::SaveResult::ViewOnly);
    EXPECT_TRUE(doc.LCHANGE);
    EXPECT_TRUE(doc.CLAYOUT.isEmpty());

    doc.LVIEWONLY = false;
    // A save that fails (here its memo write, as on a full disk) keeps the layout changed.
    db::setWriteFault([](const db::WriteAttempt& w) { return w.kind == db::WriteKind::Memo; });
    EXPECT_EQ(doc.SAVE(table, "BK01", "Party", std::nullopt), LAYOUTS::SaveResult::Failed);
    db::setWriteFault({});
    EXPECT_TRUE(doc.LCHANGE);
    EXPECT_TRUE(doc.CLAYOUT.isEmpty());
    EXPECT_FALSE(table.FINDLAYOUT("BK01", "Party"));

    EXPECT_EQ(doc.SAVE(table, "BK01 ", " Party ", std::nullopt), LAYOUTS::SaveResult::Saved);
    EXPECT_FALSE(doc.LCHANGE);
    EXPECT_EQ(doc.CLAYOUT, "Party");

    // The extra text is the document's: a new one is a change, and a save writes it.
    EXPECT_TRUE(doc.SETXTRA("R"));
    EXPECT_TRUE(doc.LCHANGE);
    doc.LCHANGE = false;
    EXPECT_FALSE(doc.SETXTRA("R"));
    EXPECT_FALSE(doc.LCHANGE);
    EXPECT_EQ(doc.SAVE(table, "BK01", "Party"), LAYOUTS::SaveResult::Saved);
    table.CLOSE();
  }
  LAYOUTS again;
  ASSERT_EQ(again.LOCKFORLOAD(nullptr, "BK01", "Party"), LAYOUTS::LoadLock::Locked);
  EXPECT_EQ(again.OB(1).kindLetter(), 'D');
  EXPECT_EQ(again.OT(1), "Hello");
  EXPECT_EQ(again.XTRA().trimmed(), "R");
  again.CLOSE();
  files::setDataFolder(previous);
}
