// The layout document without a window: its descriptor operations and its save.

#include "layouts/document.h"

#include "db/table.h"
#include "files/datafolder.h"
#include "gui/runtime.h"
#include "layouts/preferences.h"

#include <QTemporaryDir>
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

TEST(LayoutDocument, SavingTakesTheNameAndAViewOnlyOrFailedSaveKeepsTheLayoutChanged) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString previous = files::dataFolder();
  files::setDataFolder(dir.path() + "/");
  ASSERT_TRUE(db::Table::create(dir.path() + "/layout.dbf", layoutStructure()));
  CURRENTPREFERENCES().NETPATH.clear();
  gui::runTime().hideDeleted = true;
  {
    LAYOUTS table;
    LayoutDocument doc;
    doc.ADD(Descriptor::newRotText(30, 40, Turn::Right), "Hello");

    doc.LVIEWONLY = true;
    EXPECT_EQ(doc.SAVE(table, "BK01", "Party", false, std::nullopt), LAYOUTS::SaveResult::ViewOnly);
    EXPECT_TRUE(doc.LCHANGE);
    EXPECT_TRUE(doc.CLAYOUT.isEmpty());

    doc.LVIEWONLY = false;
    // A save that fails (here its memo write, as on a full disk) keeps the layout changed.
    db::setWriteFault([](const db::WriteAttempt& w) { return w.kind == db::WriteKind::Memo; });
    EXPECT_EQ(doc.SAVE(table, "BK01", "Party", false, std::nullopt), LAYOUTS::SaveResult::Failed);
    db::setWriteFault({});
    EXPECT_TRUE(doc.LCHANGE);
    EXPECT_TRUE(doc.CLAYOUT.isEmpty());
    EXPECT_FALSE(table.FINDLAYOUT("BK01", "Party"));

    EXPECT_EQ(doc.SAVE(table, "BK01 ", " Party ", false, std::nullopt), LAYOUTS::SaveResult::Saved);
    EXPECT_FALSE(doc.LCHANGE);
    EXPECT_EQ(doc.CLAYOUT, "Party");
    table.CLOSE();
  }
  LAYOUTS again;
  ASSERT_EQ(again.LOCKFORLOAD(nullptr, "BK01", "Party"), LAYOUTS::LoadLock::Locked);
  EXPECT_EQ(again.OB(1).kindLetter(), 'D');
  EXPECT_EQ(again.OT(1), "Hello");
  again.CLOSE();
  files::setDataFolder(previous);
}
