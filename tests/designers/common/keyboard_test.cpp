// A designer used from the keyboard alone: the canvas holds the keys as the window opens, the
// menu key and Shift+F10 open the menu a right press opens, and the tool bar's keys save,
// print, change the mode and close exactly as their buttons and the close box do.

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "canvas/contextmenu.h"
#include "canvas/multirich.h"
#include "db/table.h"
#include "designers/bookmarks/bookmarks.h"
#include "designers/common/canvasmouse.h"
#include "shell/mytoolbar.h"
#include "shell/shellmenu.h"
#include "support/kindshell.h"
#include "support/qstringprint.h"

using namespace designers;

namespace {

constexpr int kBookmarksItem = 27627;

class DesignerKeys : public KindShell {
 protected:
  void SetUp() override {
    useKind("BOOKMARKS", designers::registerBookmarks);
    startShell(narrowBookmarkForm, QSize(1000, 800));
    shell->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.data()));
    choose("PUSHBUTTON5");
    shell->MENU()->item(kBookmarksItem)->trigger();
    settle();
    d = newestOf<BOOKMARKS>();
    ASSERT_NE(d, nullptr);
  }
  // `key` pressed where the focus is, as the user presses it. A closed menu leaves the offscreen
  // platform without an active window; a window manager gives the shell its activation back.
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (!QApplication::activeWindow()) {
      shell->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(shell.data()));
    }
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
  }
  // The menu that shows now; null when none does.
  static canvas::ContextMenu* shownMenu() {
    auto* menu = qobject_cast<canvas::ContextMenu*>(QApplication::activePopupWidget());
    return menu && menu->isVisible() ? menu : nullptr;
  }
  // Escape, and the focus back where it was before the menu, as the window manager gives it.
  void closeMenu(QWidget* hadFocus) {
    if (canvas::ContextMenu* menu = shownMenu()) QTest::keyClick(menu, Qt::Key_Escape);
    KindShell::settle();
    shell->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.data()));
    if (!QApplication::focusWidget()) hadFocus->setFocus();
  }
  // The saved layout's record, field by field; empty when none is named `name`.
  QString savedField(const QString& name, const QString& field) const {
    db::Table t;
    if (!t.open(dir.filePath("layout.dbf"), true, true)) return {};
    for (bool ok = t.goTop(); ok && !t.eof(); ok = t.skip())
      if (t.get("LODE").toString().trimmed() == name) return t.get(field).toString();
    return {};
  }

  BOOKMARKS* d = nullptr;
};

}  // namespace

TEST_F(DesignerKeys, ShiftF10AddsATextFieldCtrlSSavesItAndCtrlF4Closes) {
  EXPECT_EQ(QApplication::focusWidget(), d->canvasWidget());
  press(Qt::Key_F10, Qt::ShiftModifier);
  QPointer<canvas::ContextMenu> menu = shownMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->className(), "DAMENU");
  // Over the canvas, at its middle.
  const QPoint at = d->canvasWidget()->mapFromGlobal(menu->pos());
  EXPECT_LE(std::abs(at.x() - d->canvasWidget()->width() / 2), 2) << at.x();
  EXPECT_LE(std::abs(at.y() - d->canvasWidget()->height() / 2), 2) << at.y();
  // "Add &text field".
  QTest::keyClick(menu, Qt::Key_T);
  settle();
  EXPECT_EQ(shownMenu(), nullptr);
  ASSERT_NE(d->slotControl(1), nullptr);
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.kindLetter(), 'R');
  EXPECT_TRUE(d->DOC.LCHANGE);

  saveAs("Keys");
  press(Qt::Key_S, Qt::ControlModifier);
  ASSERT_FALSE(asker.asked.empty());
  EXPECT_EQ(asker.asked.back().caption, "Save this Bookmark layout");
  EXPECT_FALSE(d->DOC.LCHANGE);
  EXPECT_EQ(savedField("Keys", "OB1").trimmed(), d->DOC.ALAYOUT[1].descriptor.text().trimmed());
  EXPECT_FALSE(savedField("Keys", "OB1").trimmed().isEmpty());

  // Closed as by the close box: nothing to ask, and the kind's selection comes back (cancelled).
  const size_t asked = asker.asked.size();
  choose("PUSHBUTTON4");
  QPointer<BOOKMARKS> alive = d;
  press(Qt::Key_F4, Qt::ControlModifier);
  settle();
  EXPECT_TRUE(alive.isNull());
  ASSERT_EQ(asker.asked.size(), asked + 1);
  EXPECT_EQ(asker.asked.back().caption, "Select a bookmark");
}

TEST_F(DesignerKeys, EachModesMenuKeyOpensWhatARightPressOpensAndTheButtonsKeysFollowTheButtons) {
  d->ADDRTEXTFIELD();
  d->ADDIMAGE();
  // Select Mode: the selected object's own menu, at its middle.
  d->SETRECT(d->slotControl(2));
  press(Qt::Key_Menu);
  ASSERT_NE(shownMenu(), nullptr);
  EXPECT_EQ(shownMenu()->className(), "IDMENU");
  EXPECT_TRUE(d->slotControl(2)->geometry().contains(d->canvasWidget()->mapFromGlobal(shownMenu()->pos())));
  closeMenu(d->canvasWidget());

  // A key whose button the mode disables does nothing: the Select button in Select Mode.
  shell::MYTOOLBAR* bar = shell->shellToolBar();
  ASSERT_FALSE(bar->ISENABLED(13121));
  press(Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(d->NMODE, Designer::SelectMode);
  // Ctrl+4 previews; the canvas keeps the keys, and its menu is the preview's.
  press(Qt::Key_4, Qt::ControlModifier);
  EXPECT_EQ(d->NMODE, Designer::PreviewMode);
  EXPECT_EQ(QApplication::focusWidget(), d->canvasWidget());
  press(Qt::Key_Menu);
  ASSERT_NE(shownMenu(), nullptr);
  EXPECT_EQ(shownMenu()->className(), "PMENU");
  closeMenu(d->canvasWidget());
  // Ctrl+P asks what the Print button asks: the kind's print dialog (cancelled here).
  size_t asked = asker.asked.size();
  press(Qt::Key_P, Qt::ControlModifier);
  settle();
  ASSERT_EQ(asker.asked.size(), asked + 1);
  const gui::ScriptedAsker::Asked byKey = asker.asked.back();
  EXPECT_EQ(byKey.kind, "dialog");
  bar->button(13117)->click();
  settle();
  ASSERT_EQ(asker.asked.size(), asked + 2);
  EXPECT_EQ(asker.asked.back().caption, byKey.caption);
  // Ctrl+1 goes back to Select Mode, where the canvas's own menu opens with nothing selected.
  press(Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(d->NMODE, Designer::SelectMode);
  press(Qt::Key_Menu);
  ASSERT_NE(shownMenu(), nullptr);
  EXPECT_EQ(shownMenu()->className(), "DAMENU");
  closeMenu(d->canvasWidget());
  // Ctrl+2 is the Text button: the first block takes the keys, and the menu key opens its menu.
  EXPECT_TRUE(bar->button(13122)->toolTip().endsWith(QKeySequence(Qt::CTRL | Qt::Key_2).toString(QKeySequence::NativeText) + ")"));
  press(Qt::Key_2, Qt::ControlModifier);
  EXPECT_EQ(d->NMODE, Designer::TextMode);
  EXPECT_EQ(QApplication::focusWidget(), d->slotControl(1));
  press(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_NE(shownMenu(), nullptr);
  EXPECT_EQ(shownMenu()->className(), "BBTMENU");
  closeMenu(d->slotControl(1));
}
