// Text Mode on a text block: the menu key and Shift+F10 open the text menu at the caret (inside
// the block for a caret past the lines it shows), Page Down and Page Up move by the lines the
// block shows, Home and End keep to the line shown in a paragraph longer than the start laid
// out, and a block holding one paragraph of megabytes opens in Text Mode and takes a key at its
// end.
//
// The key cases run under the offscreen platform, and again as a child on a real X server with
// a window manager, where xdotool types the keys as a keyboard does.

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "canvas/contextmenu.h"
#include "canvas/multirich.h"
#include "designers/bookmarks/bookmarks.h"
#include "designers/common/modes.h"
#include "layouts/descriptor.h"
#include "shell/shellmenu.h"
#include "support/kindshell.h"
#include "support/qstringprint.h"
#include "support/testutil.h"
#include "support/xdisplay.h"

using namespace designers;

namespace {

constexpr int kBookmarkKindItem = 27627;

class TextModeKeys : public KindShell {
 protected:
  void SetUp() override {
    useKind("BOOKMARKS", designers::registerBookmarks);
    startShell(narrowBookmarkForm, QSize(1000, 700));
    if (HasFatalFailure()) return;
    choose("PUSHBUTTON5");
    shell->MENU()->item(kBookmarkKindItem)->trigger();
    d = newestOf<BOOKMARKS>();
    ASSERT_NE(d, nullptr);
    shell->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.data()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d->canvasWidget(); }, 5000));
  }

  // `key` pressed as the user presses it: on a real X server typed by xdotool into the window
  // that has the keyboard; under offscreen sent to the focus widget.
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QString failed = testutil::pressAsUser(key, modifiers);
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    settle();
  }
  // A text field of `width` by `height` added in Select Mode, holding `text` when one is given,
  // then Ctrl+2: its block, which has the keyboard; null when one of the steps failed.
  canvas::MULTIRICH* blockInTextMode(int width, int height, const QString& text = {}) {
    d->ADDRTEXTFIELD();
    layouts::Descriptor block = d->DOC.ALAYOUT[1].descriptor;
    block.setGeometry(40, 20, width, height);
    d->DOC.ALAYOUT[1].descriptor = block;
    if (!text.isEmpty()) d->DOC.ALAYOUT[1].text = text;
    d->RELOAD_();
    press(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(d->NMODE, Designer::TextMode);
    auto* edit = qobject_cast<canvas::MULTIRICH*>(d->slotControl(1));
    const bool focused = edit && QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }, 5000);
    EXPECT_TRUE(focused);
    return d->NMODE == Designer::TextMode && focused ? edit : nullptr;
  }
  // A block of 120 x 70 holding sixteen short lines, far more than it shows, the caret at its
  // start, in Text Mode; null when one of the steps failed.
  canvas::MULTIRICH* longBlockInTextMode() {
    canvas::MULTIRICH* edit = blockInTextMode(120, 70);
    if (!edit) return nullptr;
    QStringList lines;
    for (int i = 0; i < 16; ++i) lines << QStringLiteral("Line %1").arg(i);
    edit->setPlainText(lines.join('\n'));
    edit->moveCursor(QTextCursor::Start);
    return edit;
  }
  static canvas::ContextMenu* shownMenu() {
    auto* menu = qobject_cast<canvas::ContextMenu*>(QApplication::activePopupWidget());
    return menu && menu->isVisible() ? menu : nullptr;
  }

  BOOKMARKS* d = nullptr;
};

}  // namespace

TEST_F(TextModeKeys, TheMenuKeyAndShiftF10OpenTheTextMenuAtTheCaret) {
  // A block large enough for the caret to stand well away from its corner.
  canvas::MULTIRICH* edit = blockInTextMode(300, 150);
  ASSERT_NE(edit, nullptr);
  for (int key : {int(Qt::Key_A), int(Qt::Key_B), int(Qt::Key_Return), int(Qt::Key_C), int(Qt::Key_D),
                  int(Qt::Key_E), int(Qt::Key_F), int(Qt::Key_G), int(Qt::Key_H), int(Qt::Key_I), int(Qt::Key_J),
                  int(Qt::Key_K), int(Qt::Key_L)})
    press(key);
  ASSERT_EQ(edit->toPlainText(), "ab\ncdefghijkl");

  const QRect caret = edit->viewportCursorRect();
  const QPoint at = edit->viewport()->mapToGlobal(caret.center());
  // On the second line, well to the right: far from where the block's own units would put it.
  ASSERT_GT(edit->viewport()->mapTo(edit, caret.center()).x(), 4 * caret.height());
  for (const auto& [key, modifiers] : {std::pair{int(Qt::Key_Menu), Qt::KeyboardModifiers()},
                                       std::pair{int(Qt::Key_F10), Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
    press(key, modifiers);
    canvas::ContextMenu* menu = shownMenu();
    ASSERT_NE(menu, nullptr) << key;
    EXPECT_EQ(menu->className(), "BBTMENU");
    // The menu's corner within a line of the caret.
    EXPECT_LE(std::abs(menu->pos().x() - at.x()), caret.height()) << key << " menu " << menu->pos().x() << "," << menu->pos().y()
                                                             << " caret " << at.x() << "," << at.y();
    EXPECT_LE(std::abs(menu->pos().y() - at.y()), caret.height()) << key;
    press(Qt::Key_Escape);
    EXPECT_EQ(shownMenu(), nullptr);
    if (!testutil::onRealXServer()) {
      shell->activateWindow();
      edit->setFocus();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }, 5000));
  }
}

// Ctrl+End puts the caret past the lines a long block shows: the menu key opens the text menu
// inside the block, not where the lines the block leaves out would lie below it.
TEST_F(TextModeKeys, TheMenuKeyOpensTheTextMenuInsideTheBlockWhenTheCaretIsPastItsLines) {
  canvas::MULTIRICH* edit = longBlockInTextMode();
  ASSERT_NE(edit, nullptr);
  press(Qt::Key_End, Qt::ControlModifier);
  ASSERT_TRUE(edit->textCursor().atEnd());
  ASSERT_FALSE(edit->viewport()->rect().contains(edit->viewportCursorRect().center()));
  press(Qt::Key_Menu);
  canvas::ContextMenu* menu = shownMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->className(), "BBTMENU");
  const QRect block(edit->mapToGlobal(QPoint(0, 0)), edit->size());
  EXPECT_TRUE(block.contains(menu->pos())) << "menu " << menu->pos().x() << "," << menu->pos().y() << " block "
                                           << block.x() << "," << block.y() << " " << block.width() << "x"
                                           << block.height();
  press(Qt::Key_Escape);
  EXPECT_EQ(shownMenu(), nullptr);
}

TEST_F(TextModeKeys, PageDownAndPageUpMoveByTheLinesTheBlockShows) {
  canvas::MULTIRICH* edit = longBlockInTextMode();
  ASSERT_NE(edit, nullptr);
  const int shown = edit->shownLines().lines;
  ASSERT_GE(shown, 2);
  ASSERT_LT(2 * shown, 16);
  press(Qt::Key_PageDown);
  EXPECT_EQ(edit->textCursor().blockNumber(), shown);
  press(Qt::Key_PageDown);
  EXPECT_EQ(edit->textCursor().blockNumber(), 2 * shown);
  press(Qt::Key_PageUp, Qt::ShiftModifier);
  EXPECT_EQ(edit->textCursor().blockNumber(), shown);
  EXPECT_EQ(edit->document()->findBlock(edit->textCursor().anchor()).blockNumber(), 2 * shown);
  press(Qt::Key_PageUp);
  EXPECT_EQ(edit->textCursor().blockNumber(), 0);
  EXPECT_FALSE(edit->textCursor().hasSelection());
}

// Home, End and Shift+End keep to the line shown in a paragraph longer than the start a block
// lays out, where the paragraph's own ends lie thousands of characters away.
TEST_F(TextModeKeys, HomeAndEndKeepToTheShownLineOfAParagraphLongerThanTheStartLaidOut) {
  QString text;
  while (text.size() < 40000) text += QStringLiteral("lorem ipsum dolor sit amet ");
  text += QStringLiteral("FAREND");
  canvas::MULTIRICH* edit = blockInTextMode(200, 150, text);
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(edit->document()->blockCount(), 1);
  ASSERT_EQ(edit->textCursor().position(), 0);
  richedit::DrawResult shown = edit->shownLines();
  ASSERT_GE(shown.lines, 3);
  const auto lineOf = [&](int position) {
    shown = edit->shownLines();
    int i = 0;
    while (i + 1 < shown.lines && shown.lineStarts[i + 1] <= position) ++i;
    return i;
  };
  const auto caretShown = [&] {
    const QRect caret = edit->viewportCursorRect();
    return edit->viewport()->rect().contains(caret.center()) && caret.bottom() <= edit->shownLines().bottom + 1;
  };

  // End on the second line, and a key typed there lands at that line's end.
  press(Qt::Key_Down);
  press(Qt::Key_End);
  const int end = edit->textCursor().position();
  EXPECT_EQ(lineOf(end), 1);
  EXPECT_GT(end, shown.lineStarts[1]);
  EXPECT_TRUE(caretShown());
  press(Qt::Key_Q);
  EXPECT_EQ(edit->toPlainText().indexOf('q'), end);
  // Home goes back to the same line's start.
  press(Qt::Key_Home);
  EXPECT_EQ(edit->textCursor().position(), shown.lineStarts[1]);
  EXPECT_TRUE(caretShown());
  press(Qt::Key_Z);
  EXPECT_EQ(edit->toPlainText().indexOf('z'), shown.lineStarts[1]);

  // Shift+End and Delete take what stands after the caret on that line, and no more.
  const int before = int(edit->toPlainText().size());
  press(Qt::Key_End, Qt::ShiftModifier);
  EXPECT_TRUE(edit->textCursor().hasSelection());
  EXPECT_EQ(lineOf(edit->textCursor().selectionEnd()), 1);
  press(Qt::Key_Delete);
  const QString after = edit->toPlainText();
  EXPECT_GT(after.size(), before - 60);
  EXPECT_LT(after.size(), before);
  EXPECT_TRUE(after.startsWith(text.left(shown.lineStarts[1]) + "z"));
  EXPECT_TRUE(after.endsWith(text.right(30000)));
  settle();
  EXPECT_EQ(edit->VALUE(), d->DOC.ALAYOUT[1].text);
}

// A layout whose block holds one paragraph of 2 MB: saved, opened again, Text Mode, a key typed
// at the paragraph's end. Qt's own layout of such a paragraph never returned.
TEST_F(TextModeKeys, ABlockHoldingOneParagraphOfMegabytesTakesAKeyAtItsEndInTextMode) {
  if (testutil::onRealXServer()) GTEST_SKIP() << "run offscreen only";
  QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 ";
  while (rtf.size() < 2 * 1024 * 1024) rtf += "words of a long paragraph, {\\b bold} and plain ";
  rtf += "Ending\\par}";
  layouts::Descriptor block = layouts::Descriptor::newTextBlock(0, 0);
  block.setGeometry(10, 10, 200, 150);
  d->DOC.ALAYOUT[1].descriptor = block;
  d->DOC.ALAYOUT[1].text = QString::fromLatin1(rtf);
  d->RELOAD_();
  saveAs("Long");
  d->perform(QStringLiteral("SAVE"));
  ASSERT_FALSE(d->DOC.LCHANGE);
  choose("PUSHBUTTON1", "Long");
  closeWindow(d);
  settle();
  BOOKMARKS* again = newestOf<BOOKMARKS>();
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->DOC.CLAYOUT, "Long");

  // Preview draws the block as the paper does: its start, and no mark.
  ASSERT_EQ(again->NMODE, Designer::PreviewMode);
  EXPECT_EQ(testutil::holdsMoreMarkPixels(again->canvasWidget()->grab().toImage()), 0);

  again->EDITFORM();
  settle();
  ASSERT_EQ(again->NMODE, Designer::TextMode);
  auto* edit = qobject_cast<canvas::MULTIRICH*>(again->slotControl(1));
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(edit->isVisible());
  EXPECT_GT(testutil::holdsMoreMarkPixels(edit->grab().toImage()), 0);
  EXPECT_TRUE(edit->holdsMore());
  edit->setFocus();
  // The lines shown are the paragraph's own: Down, Up and Page Down move through them.
  const richedit::DrawResult shown = edit->shownLines();
  ASSERT_GE(shown.lines, 3);
  QTest::keyClick(edit, Qt::Key_Down);
  EXPECT_EQ(edit->textCursor().position(), shown.lineStarts[1]);
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->textCursor().position(), 0);
  QTest::keyClick(edit, Qt::Key_PageDown);
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->textCursor().position(), shown.lineStarts[shown.lines - 1]);
  QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_X);
  settle();
  EXPECT_TRUE(edit->document()->lastBlock().text().endsWith("Endingx"));
  // What is typed goes into the layout: nothing of the paragraph is lost.
  EXPECT_TRUE(again->DOC.ALAYOUT[1].text.contains("Endingx"));
  EXPECT_EQ(edit->VALUE(), again->DOC.ALAYOUT[1].text);
  EXPECT_GT(edit->toPlainText().size(), 1500000);
}

// The key cases again, on Xvfb with openbox, the keys typed by xdotool.
TEST(TextModeKeysOnX, TheKeyCasesPassOnARealXServerWithAWindowManager) {
  testutil::expectCasesPassOnX(QStringLiteral("TextModeKeys.TheMenuKey*:TextModeKeys.PageDown*:TextModeKeys.HomeAndEnd*"), 4);
}
