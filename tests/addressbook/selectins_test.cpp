/*
 * Tests MERGEINSERT, which shows the insert-field dialog and puts the chosen token into a rich
 * text block. The token goes at the caret, or in place of a selection, and MERGEINSERT returns
 * true only when a token was inserted.
 */
#include <QListWidget>
#include <QTextCursor>

#include "addressbook/scripted.h"
#include "addressbook/selectins.h"
#include "canvas/multirich.h"

using namespace addresstest;
using addressbook::SELECTINS;

namespace {

// A block holding "ABC" with the caret after "AB" (or "B" selected).
std::unique_ptr<canvas::MULTIRICH> block(QWidget& owner, bool selectB) {
  auto b = std::make_unique<canvas::MULTIRICH>(&owner, 1, QPoint(0, 0), QSize(200, 60));
  b->setPlainText("ABC");
  QTextCursor c = b->textCursor();
  // Positions 1 and 2 lie either side of "B", so the caret sits after "AB", or, with the anchor at
  // 1, the selection covers "B".
  c.setPosition(selectB ? 1 : 2);
  if (selectB) c.setPosition(2, QTextCursor::KeepAnchor);
  b->setTextCursor(c);
  return b;
}

std::function<void(SELECTINS&)> choose(const QString& token, bool insert) {
  return [token, insert](SELECTINS& d) {
    EXPECT_EQ(d.windowTitle(), QString("Select insert field name"));
    // The dialog offers nine field tokens.
    ASSERT_EQ(d.LISTBOX1->count(), 9);
    if (!token.isEmpty()) {
      const auto items = d.LISTBOX1->findItems(token, Qt::MatchExactly);
      ASSERT_EQ(items.size(), 1);
      QTest::mouseClick(d.LISTBOX1->viewport(), Qt::LeftButton, {},
                        d.LISTBOX1->visualItemRect(items.first()).center());
    }
    // PUSHBUTTON1 inserts and PUSHBUTTON2 cancels.
    click(insert ? d.PUSHBUTTON1 : d.PUSHBUTTON2);
  };
}

}  // namespace

TEST(MergeInsert, PutsTheChosenTokenAtTheCaretOrInPlaceOfTheSelection) {
  QWidget owner;
  auto caret = block(owner, false);
  gui::ScriptedAsker ask;
  ask.answerDialog(acting<SELECTINS>(choose("<|CITY|>", true)));
  EXPECT_TRUE(addressbook::MERGEINSERT(&owner, caret.get()));
  EXPECT_EQ(caret->toPlainText(), QString("AB<|CITY|>C"));

  auto selected = block(owner, true);
  ask.answerDialog(acting<SELECTINS>(choose("<|ZIP|>", true)));
  EXPECT_TRUE(addressbook::MERGEINSERT(&owner, selected.get()));
  EXPECT_EQ(selected->toPlainText(), QString("A<|ZIP|>C"));
}

TEST(MergeInsert, CancelOrNothingChosenOrNoBlockChangesNothing) {
  QWidget owner;
  auto b = block(owner, false);
  gui::ScriptedAsker ask;
  ask.answerDialog(acting<SELECTINS>(choose("<|CITY|>", false)));
  EXPECT_FALSE(addressbook::MERGEINSERT(&owner, b.get()));
  // Insert with no list item clicked is refused as well.
  ask.answerDialog(acting<SELECTINS>(choose(QString(), true)));
  EXPECT_FALSE(addressbook::MERGEINSERT(&owner, b.get()));
  EXPECT_EQ(b->toPlainText(), QString("ABC"));

  QWidget notABlock(&owner);
  ask.answerDialog(acting<SELECTINS>(choose("<|CITY|>", true)));
  // A plain widget passed as the block gets false even when a token is chosen.
  EXPECT_FALSE(addressbook::MERGEINSERT(&owner, &notABlock));
}
