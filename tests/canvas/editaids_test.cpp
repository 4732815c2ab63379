/*
 * Drives the canvas edit aids with synthetic Qt events and checks the resulting focus, selection,
 * menu state and forwarded commands. Owner is a widget that accepts a fixed set of command names
 * through gui::CommandTarget and records, upper-cased, each one it performs, so tests can see
 * which commands reached a window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>

#include "canvas/contextmenu.h"
#include "canvas/editaids.h"
#include "canvas/bbmultiline.h"
#include "canvas/multiline.h"
#include "canvas/robrowser.h"
#include "canvas/slespecial.h"
#include "canvas/smartsle.h"
#include "gui/commands.h"

namespace {

// Sends a press and then its release, because the field widgets act on the release.
void releaseKey(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

class Owner : public QWidget, public gui::CommandTarget {
 public:
  explicit Owner(QStringList names, QWidget* parent = nullptr) : QWidget(parent), names_(std::move(names)) {}
  // Names are compared upper-cased, so the accepted list must be given in capitals.
  bool answers(const QString& name) const override { return names_.contains(name.toUpper()); }
  bool perform(const QString& name) override {
    got << name.toUpper();
    return true;
  }
  QStringList got;

 private:
  QStringList names_;
};

}  // namespace

TEST(FindItemCs, MatchesOnlyTheExactTrimmedText) {
  QListWidget list;
  // Rows count from 1; row 2 holds Beta padded with spaces and row 7 plain Beta, so matching the
  // trimmed text finds row 2 first.
  list.addItems({"Alpha", "  Beta  ", "Betamax", "beta", "", "   ", "Beta"});
  struct {
    const char* text;
    int found;
  } cases[] = {
      {"Beta", 2},     {"  Beta", 2}, {"Bet", 0},  {"BETA", 0}, {"beta", 4},
      {"Betamax", 3},  {"", 5},       {"  ", 5},   {"Alpha ", 1}, {"Gamma", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The search text is trimmed too and the comparison is case-sensitive: "  " finds the empty
    // row 5, "BETA" finds nothing, "beta" finds row 4.
    EXPECT_EQ(canvas::FINDITEMCS(list, c.text), c.found);
    // The found row becomes current; a miss returns 0 and leaves the current row at -1.
    EXPECT_EQ(list.currentRow(), c.found - 1);
  }
  QListWidget empty;
  EXPECT_EQ(canvas::FINDITEMCS(empty, "x"), 0);
  EXPECT_EQ(empty.currentRow(), -1);
}

TEST(SmartSle, KeysWalkTheFieldsOnRelease) {
  QWidget window;
  auto* a = new canvas::SMARTSLE(&window);
  // The button and the plain QLineEdit are not SMARTSLE fields and are passed over when moving
  // between fields.
  new QPushButton("not a field", &window);
  auto* b = new canvas::SMARTSLE(&window);
  auto* other = new QLineEdit(&window);
  auto* c = new canvas::SMARTSLE(&window);
  a->setText("first");
  b->setText("second");
  c->setText("third");
  (void)other;

  // Moving to a field also selects all of its text.
  releaseKey(a, Qt::Key_Return);
  EXPECT_EQ(window.focusWidget(), b);
  EXPECT_EQ(b->selectedText(), "second");
  releaseKey(b, Qt::Key_Down);
  EXPECT_EQ(window.focusWidget(), c);
  releaseKey(c, Qt::Key_Down);  // the last stays
  EXPECT_EQ(window.focusWidget(), c);
  EXPECT_EQ(c->selectedText(), "third");
  releaseKey(c, Qt::Key_Return);  // wraps to the first
  EXPECT_EQ(window.focusWidget(), a);
  EXPECT_EQ(a->selectedText(), "first");
  releaseKey(a, Qt::Key_Up);  // the first stays
  EXPECT_EQ(window.focusWidget(), a);
  // Movement counts from the field that received the key, not from the current focus: focus is on
  // a, yet Up sent to c lands on b.
  releaseKey(c, Qt::Key_Up);
  EXPECT_EQ(window.focusWidget(), b);
}

TEST(SmartSle, KeyPressAloneAndAutoRepeatDoNotMove) {
  QWidget window;
  auto* a = new canvas::SMARTSLE(&window);
  auto* b = new canvas::SMARTSLE(&window);
  a->setFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(a, &press);
  EXPECT_EQ(window.focusWidget(), a);
  // The last argument marks this release as auto-repeat, which must not move the focus.
  QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(a, &repeat);
  EXPECT_EQ(window.focusWidget(), a);
  (void)b;
}

TEST(SmartSle, ASingleFieldKeepsTheFocusAndSelectsItsText) {
  QWidget window;
  auto* only = new canvas::SMARTSLE(&window);
  only->setText("abc");
  // With one field every key lands back on it, and its text is selected again after the deselect.
  for (int key : {Qt::Key_Return, Qt::Key_Up, Qt::Key_Down}) {
    only->deselect();
    releaseKey(only, key);
    EXPECT_EQ(window.focusWidget(), only);
    EXPECT_EQ(only->selectedText(), "abc");
  }
}

TEST(SleSpecial, EnterReleaseMovesOnAsTabDoes) {
  QWidget window;
  auto* a = new canvas::SLESPECIAL(&window);
  auto* b = new QLineEdit(&window);
  // The window is shown and made active so that Qt moves focus at all.
  window.show();
  QApplication::setActiveWindow(&window);
  a->setFocus();
  ASSERT_EQ(window.focusWidget(), a);
  releaseKey(a, Qt::Key_Return);
  EXPECT_EQ(window.focusWidget(), b);
}

TEST(RoBrowser, NoCellIsEditedInPlace) {
  QWidget window;
  canvas::ROBROWSER browser(&window);
  QStandardItemModel model(2, 2);
  model.setItem(0, 0, new QStandardItem("editable"));
  browser.setModel(&model);
  // Asking the view to edit a cell opens no editor widget, and BEGINEDITFIELD_ also refuses.
  static_cast<QAbstractItemView&>(browser).edit(model.index(0, 0));
  EXPECT_EQ(browser.findChild<QLineEdit*>(), nullptr);
  EXPECT_FALSE(browser.BEGINEDITFIELD_());
}

TEST(RoBrowser, DoubleClickAsksTheOwnersOwnerToOpenItsEditor) {
  Owner editor({"OPENEDIT"});
  QWidget browseWindow(&editor);
  canvas::ROBROWSER browser(&browseWindow);
  // The browser's parent is browseWindow, whose parent is editor; editor answers OPENEDIT and so
  // receives it.
  browser.CELLDOUBLECLICK();
  EXPECT_EQ(editor.got, QStringList{"OPENEDIT"});

  Owner silent({});
  QWidget other(&silent);
  canvas::ROBROWSER quiet(&other);
  // An owner that does not answer the command has nothing performed, and a browser with no parent
  // must simply return.
  quiet.CELLDOUBLECLICK();
  EXPECT_TRUE(silent.got.isEmpty());
  canvas::ROBROWSER orphan(nullptr);
  orphan.CELLDOUBLECLICK();
}

TEST(MultiLine, RightPressEnablesEditItemsBySelectionAndUndo) {
  Owner window({"SELECTFONT", "LEFT"});
  canvas::MULTILINE edit(&window);
  edit.resize(200, 100);
  QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  // The press goes to the viewport, where the edit gets its mouse events, and sets which menu
  // items are enabled.
  QApplication::sendEvent(edit.viewport(), &right);
  canvas::ContextMenu* menu = edit.menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->className(), "TMENU");
  // With no text, no selection and nothing to undo these four items are off while 28372 stays on.
  for (int id : {28368, 28370, 28371, 28373}) EXPECT_FALSE(menu->isItemEnabled(id)) << id;
  EXPECT_TRUE(menu->isItemEnabled(28372));

  // Inserting text gives an undo step and selecting all gives a selection, so all five are on
  // after the next right press.
  edit.insertPlainText("hello world");
  edit.selectAll();
  QApplication::sendEvent(edit.viewport(), &right);
  ASSERT_TRUE(edit.textCursor().hasSelection());
  for (int id : {28370, 28371, 28373}) EXPECT_TRUE(menu->isItemEnabled(id)) << id;
  EXPECT_TRUE(menu->isItemEnabled(28368));

  // Edit commands go to the edit, the others to its window.
  edit.selectAll();
  // With everything selected 28373 empties the edit and 28368 then restores the text, so these act
  // on the edit itself.
  EXPECT_TRUE(menu->choose(28373));
  EXPECT_EQ(edit.toPlainText(), "");
  EXPECT_TRUE(menu->choose(28368));
  EXPECT_EQ(edit.toPlainText(), "hello world");
  // These two are passed to the window, which answers both and records them in the order chosen.
  EXPECT_TRUE(menu->choose(28375));
  EXPECT_TRUE(menu->choose(28376));
  EXPECT_EQ(window.got, (QStringList{"SELECTFONT", "LEFT"}));
}

TEST(MultiLine, RichTextVariantUsesTheRichTextMenu) {
  QWidget window;
  canvas::BBMULTILINE edit(&window);
  // The rich-text variant has its own menu class and item ids; the same right press sets which are
  // enabled.
  EXPECT_EQ(edit.menu()->className(), "BBTMENU");
  QMouseEvent right(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QApplication::sendEvent(edit.viewport(), &right);
  for (int id : {24604, 24614, 24615, 24617}) EXPECT_FALSE(edit.menu()->isItemEnabled(id)) << id;
  EXPECT_TRUE(edit.menu()->isItemEnabled(24606));
}
