// A designer used from the keyboard alone: the canvas holds the keys as the window opens, the
// menu key and Shift+F10 open the menu a right press opens, Tab selects the objects one after
// another for the arrows, Delete and the menu key (the view going to each, and to the caret of
// the block Text Mode enters on), and the tool bar's keys save, print, change the mode and close
// exactly as their buttons and the close box do. A dialog closed by a key gives the keys back to
// the designer, with a window manager and without, and so do Help, the graphics manager and the
// calendar reference, which take them as they open; the address book, opened as the address
// list manager closes, gives them back too, and so do the tool bar's font boxes. A window opened
// while another program holds the keys leaves them there. A calendar, disabled while objects are
// placed, still opens its own menu there, and its dialogs take the keys.
//
// The cases run under the offscreen platform, and again as a child on a real X server with a
// window manager and without one, where xdotool types the keys as a keyboard does: a key can
// work on one and do nothing on the other.

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QAbstractItemView>
#include <QDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "addressbook/addressbook.h"
#include "calendar/calendar1.h"
#include "calendar/refcal.h"
#include "canvas/contextmenu.h"
#include "canvas/mouseedit.h"
#include "canvas/multirich.h"
#include "db/table.h"
#include "designers/bookmarks/bookmarks.h"
#include "designers/calendars/calendarobject.h"
#include "designers/calendars/calendars.h"
#include "designers/common/canvasmouse.h"
#include "gui/ask.h"
#include "gui/helpwindow.h"
#include "gui/statusbar.h"
#include "imaging/dlgimages.h"
#include "layouts/descriptor.h"
#include "merge/addressrecord.h"
#include "print/printingdevice.h"
#include "shell/fontbox.h"
#include "shell/mytoolbar.h"
#include "shell/shellmenu.h"
#include "shell/utilitywindows.h"
#include "platform/twain/sanetestconfig.h"
#include "support/formstable.h"
#include "support/kindshell.h"
#include "support/qstringprint.h"
#include "support/testpaths.h"
#include "support/xdisplay.h"

using namespace designers;

namespace {

class KeyboardShell : public KindShell {
 protected:
  // Selection › the kind by its letter `kindKey`, the layout selection answering New with form
  // `form`: the new designer, its canvas holding the keys.
  template <class Kind>
  Kind* openByKeys(int kindKey, const QString& form = {}) {
    activateShell();
    choose("PUSHBUTTON5", {}, form);
    press(Qt::Key_S, Qt::AltModifier);
    press(kindKey);
    EXPECT_TRUE(QTest::qWaitFor([&] { return newestOf<Kind>() != nullptr; }, 5000));
    Kind* opened = newestOf<Kind>();
    // The window's canvas takes the keys once the shell has made it its active child.
    if (opened) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == opened->canvasWidget(); }, 5000));
    }
    return opened;
  }

  void activateShell() {
    shell->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.data()));
  }

  // `key` pressed as the user presses it: on a real X server typed by xdotool into whatever
  // window has the keyboard; under offscreen sent to the focus widget. A closed menu leaves the
  // offscreen platform without an active window; a window manager gives the shell its
  // activation back by itself.
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (testutil::onRealXServer()) {
      (void)QTest::qWaitFor([] { return QApplication::activeWindow() || QApplication::activePopupWidget(); }, 10000);
    } else if (!QApplication::activeWindow() && !QApplication::activePopupWidget()) {
      activateShell();
    }
    const QString failed = testutil::pressAsUser(key, modifiers);
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    settle();
  }
  // The menu that shows now; null when none does.
  static canvas::ContextMenu* shownMenu() {
    auto* menu = qobject_cast<canvas::ContextMenu*>(QApplication::activePopupWidget());
    return menu && menu->isVisible() ? menu : nullptr;
  }
  // Escape, and the focus back where it was before the menu.
  void closeMenu(QWidget* hadFocus) {
    if (shownMenu()) press(Qt::Key_Escape);
    EXPECT_EQ(shownMenu(), nullptr);
    if (!testutil::onRealXServer()) {
      activateShell();
      if (!QApplication::focusWidget()) hadFocus->setFocus();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == hadFocus; }, 5000));
  }
  // The saved layout's record, field by field; empty when none is named `name`.
  QString savedField(const QString& name, const QString& field) const {
    db::Table t;
    if (!t.open(dir.filePath("layout.dbf"), true, true)) return {};
    for (bool ok = t.goTop(); ok && !t.eof(); ok = t.skip())
      if (t.get("LODE").toString().trimmed() == name) return t.get(field).toString();
    return {};
  }
  QString statusText() const { return shell->STATUSBAR_()->currentMessage(); }
};

class DesignerKeys : public KeyboardShell {
 protected:
  void SetUp() override {
    useKind("BOOKMARKS", designers::registerBookmarks);
    startShell(narrowBookmarkForm, QSize(1000, 700));
    d = openByKeys<BOOKMARKS>(Qt::Key_B);
    ASSERT_NE(d, nullptr);
  }
  // Slot n's place as the document holds it.
  QRect place(int n) const {
    const layouts::Descriptor& desc = d->DOC.ALAYOUT[n].descriptor;
    return {desc.x(), desc.y(), desc.w(), desc.h()};
  }
  // The slot whose object is framed as selected; 0 for none.
  int framed() const {
    const std::optional<QRect> frame = d->ORECT();
    return frame ? d->GETLAYOUTBYOBJECT_(d->OSELEDIT.data()) : 0;
  }

  BOOKMARKS* d = nullptr;
};

// A bookmark's tall canvas (200 x 600) in a window too short to show it whole.
class TallCanvasKeys : public KeyboardShell {
 protected:
  void SetUp() override {
    useKind("BOOKMARKS", designers::registerBookmarks);
    startShell(tallForm, QSize(700, 420));
    d = openByKeys<BOOKMARKS>(Qt::Key_B);
    ASSERT_NE(d, nullptr);
  }
  static bool tallForm(const QString& path) {
    formstable::Form r{.FOID = "BK01", .FODE = "Tall", .FORI = "P", .FSID = "S", .FHIG = 11, .FWID = 8.5,
                       .SUBH = 6.25, .SUBW = 2.0833, .NSUB = 1, .SCAL = 1, .XDEV = 0, .YDEV = 0, .SDEV = 0,
                       .SHIG = 600, .SWID = 200};
    r.copies.emplace_back(0.5, 0.5);
    return formstable::write(path, {r});
  }
  // The part of the canvas in view, canvas widget coordinates.
  QRect inView() const {
    const QScrollArea* area = d->scrollArea();
    return QRect(-area->widget()->pos(), area->viewport()->size());
  }

  // The view and the frame, for a failure's message.
  std::string shownAndFramed() const {
    const auto text = [](const QRect& r) {
      return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QString("view %1, frame %2").arg(text(inView()), d->ORECT() ? text(*d->ORECT()) : "none").toStdString();
  }

  BOOKMARKS* d = nullptr;
};

// The calendar designer's new layout: one calendar, in Select Mode.
class CalendarKeys : public KeyboardShell {
 protected:
  void SetUp() override {
    useKind("CALENDARS", designers::registerCalendars);
    startShell(walletForm, QSize(1100, 900));
    d = openByKeys<CALENDARS>(Qt::Key_W, "CA01");  // "&Wallet Calendars"
    ASSERT_NE(d, nullptr);
  }
  // One wallet-calendar form, ten copies of 2.125 x 3.5 inches on a landscape letter sheet.
  static bool walletForm(const QString& path) {
    formstable::Form r{.FOID = "CA01", .FODE = "Wallet", .FORI = "L", .FSID = "S", .FHIG = 8.5, .FWID = 11,
                       .SUBH = 3.5, .SUBW = 2.125, .NSUB = 10, .SCAL = 1.5, .XDEV = 0, .YDEV = 0, .SDEV = 0,
                       .SHIG = 461, .SWID = 280};
    for (int i = 0; i < 10; ++i) r.copies.emplace_back(0.5 + 2.125 * (i % 5), i < 5 ? 0.5 : 4.0);
    return formstable::write(path, {r});
  }

  CALENDARS* d = nullptr;
};

// The bookmark designer of DesignerKeys in a shell whose Utilities menu holds the graphics
// manager and the calendar reference, with the manual in the data folder.
class WindowKeys : public DesignerKeys {
 protected:
  void SetUp() override {
    testutil::writeSaneConfig("");
    shell::utilityWindows().DLGIMAGES = &imaging::DLGIMAGES::create;
    shell::utilityWindows().REFCAL = [](QWidget* owner) -> QWidget* { return new calendar::REFCAL(owner); };
    addressbook::registerAddressBook();
    DesignerKeys::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QFile::copy(testpaths::build("/data/sc_manual.pdf"), dir.filePath("sc_manual.pdf")));
    // The address file the address list manager offers first.
    db::Table::create(dir.filePath("sample.dbf"), merge::ADDRESSSTRUCTURE());
  }
  void TearDown() override {
    if (shell) delete shell->OIMGR.data();
    DesignerKeys::TearDown();
    shell::utilityWindows() = {};
  }
};

}  // namespace

TEST_F(DesignerKeys, TabSelectsArrowsMoveDeleteDeletesAndTheMenuKeyOpensTheSelectedObjectsMenu) {
  // Two objects from the canvas menu: a text block and a picture.
  press(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_NE(shownMenu(), nullptr);
  EXPECT_EQ(shownMenu()->className(), "DAMENU");
  press(Qt::Key_T);  // "Add &text field"
  press(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_NE(shownMenu(), nullptr);
  press(Qt::Key_I);  // "Add &image"
  EXPECT_EQ(shownMenu(), nullptr);
  ASSERT_EQ(d->DOC.ALAYOUT[1].descriptor.kindLetter(), 'R');
  ASSERT_EQ(d->DOC.ALAYOUT[2].descriptor.kindLetter(), 'I');
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d->canvasWidget(); }, 5000));
  EXPECT_EQ(framed(), 0);

  // Tab and Shift+Tab go round the objects in slot order, framed as a click frames them.
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(framed(), 2);
  press(Qt::Key_Tab);
  EXPECT_EQ(framed(), 1);
  EXPECT_EQ(QApplication::focusWidget(), d->canvasWidget());
  ASSERT_TRUE(d->ORECT());
  EXPECT_EQ(d->frame().toCanvas(*d->ORECT()), canvas::frameAround(place(1)));
  EXPECT_EQ(statusText(), canvas::positionText(canvas::frameAround(place(1))));

  // The arrows move it a pixel, ten with Shift, in the document at once; Up is up the canvas.
  const QRect was = place(1);
  press(Qt::Key_Right);
  EXPECT_EQ(place(1), was.translated(1, 0));
  press(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(place(1), was.translated(1, 10));
  press(Qt::Key_Down);
  press(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(place(1), was.translated(-9, 9));
  EXPECT_EQ(d->frame().toCanvas(*d->ORECT()), canvas::frameAround(place(1)));
  EXPECT_EQ(statusText(), canvas::positionText(canvas::frameAround(place(1))));
  EXPECT_EQ(d->slotControl(1)->geometry(), d->frame().toWidget(place(1).x(), place(1).y(), was.width(), was.height()));
  // As a drag, it stops with its frame two pixels inside the canvas's edge: the object at 4.
  for (int i = 0; i < was.x() / 10 + 2; ++i) press(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(place(1).x(), 4);
  EXPECT_EQ(place(1).size(), was.size());
  EXPECT_TRUE(d->DOC.LCHANGE);

  // Delete: the block goes, as its menu's Delete takes it; nothing is selected then.
  press(Qt::Key_Delete);
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.kindLetter(), 'I');
  EXPECT_TRUE(d->DOC.ALAYOUT[2].descriptor.isBlank());
  EXPECT_EQ(framed(), 0);

  // Tab to the picture, and the menu key opens its menu at its middle; "&Stretch to fit".
  press(Qt::Key_Tab);
  ASSERT_EQ(framed(), 1);
  const QChar stretched = d->DOC.ALAYOUT[1].descriptor.at(73);
  press(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_NE(shownMenu(), nullptr);
  EXPECT_EQ(shownMenu()->className(), "IDMENU");
  EXPECT_TRUE(d->slotControl(1)->geometry().contains(d->canvasWidget()->mapFromGlobal(shownMenu()->pos())));
  press(Qt::Key_S);
  EXPECT_EQ(shownMenu(), nullptr);
  EXPECT_NE(d->DOC.ALAYOUT[1].descriptor.at(73), stretched);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d->canvasWidget(); }, 5000));

  // Escape drops the selection; the arrows then move nothing.
  const QRect picture = place(1);
  press(Qt::Key_Escape);
  EXPECT_EQ(framed(), 0);
  EXPECT_EQ(d->OSELEDIT.data(), nullptr);
  press(Qt::Key_Right);
  EXPECT_EQ(place(1), picture);

  // Ctrl+S saves it (the record read back), and Ctrl+F4 closes the window as its close box
  // does: nothing to ask, and the kind's selection comes back (cancelled).
  saveAs("Keys");
  press(Qt::Key_S, Qt::ControlModifier);
  ASSERT_FALSE(asker.asked.empty());
  EXPECT_EQ(asker.asked.back().caption, "Save this Bookmark layout");
  EXPECT_FALSE(d->DOC.LCHANGE);
  EXPECT_EQ(savedField("Keys", "OB1").trimmed(), d->DOC.ALAYOUT[1].descriptor.text().trimmed());
  EXPECT_TRUE(savedField("Keys", "OB2").trimmed().isEmpty());
  const size_t asked = asker.asked.size();
  choose("PUSHBUTTON4");
  QPointer<BOOKMARKS> alive = d;
  press(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 5000));
  ASSERT_EQ(asker.asked.size(), asked + 1);
  EXPECT_EQ(asker.asked.back().caption, "Select a bookmark");
}

TEST_F(TallCanvasKeys, TheViewFollowsAnObjectTheArrowsMovePastItsEdge) {
  press(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_NE(shownMenu(), nullptr);
  press(Qt::Key_T);  // "Add &text field", near the canvas's top
  press(Qt::Key_Tab);
  ASSERT_TRUE(d->ORECT());
  QWidget* block = d->slotControl(1);
  ASSERT_NE(block, nullptr);
  ASSERT_LT(inView().height(), d->canvasWidget()->height()) << "the whole canvas shows: nothing to follow";
  ASSERT_TRUE(inView().contains(*d->ORECT()));
  const int top = d->scrollArea()->verticalScrollBar()->value();

  // Down the canvas past the view's bottom edge, ten pixels a press, to the canvas's bottom:
  // the frame stays in view all the way.
  const int presses = d->canvasWidget()->height() / 10 + 2;
  for (int i = 0; i < presses; ++i) {
    press(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_TRUE(inView().contains(*d->ORECT())) << "press " << i << ": " << shownAndFramed();
  }
  EXPECT_GT(block->geometry().bottom(), d->canvasWidget()->height() - 10);
  EXPECT_GT(d->scrollArea()->verticalScrollBar()->value(), top);
  // And back up to the top.
  for (int i = 0; i < presses; ++i) {
    press(Qt::Key_Up, Qt::ShiftModifier);
    ASSERT_TRUE(inView().contains(*d->ORECT())) << "press " << i << ": " << shownAndFramed();
  }
  EXPECT_EQ(d->scrollArea()->verticalScrollBar()->value(), 0);
}

TEST_F(TallCanvasKeys, TabAndTextModeBringAnObjectOutOfViewIntoView) {
  // Two blocks: slot 1 at the canvas's foot, out of view, slot 2 at its head (Y counts upward).
  d->ADDRTEXTFIELD();
  d->ADDRTEXTFIELD();
  for (const auto& [n, y] : {std::pair{1, 10}, std::pair{2, d->NTOPY() - 70}}) {
    layouts::Descriptor block = d->DOC.ALAYOUT[n].descriptor;
    ASSERT_EQ(block.kindLetter(), 'R');
    block.setGeometry(20, y, 150, 60);
    d->DOC.ALAYOUT[n].descriptor = block;
  }
  d->RELOAD_();
  settle();
  QScrollBar* bar = d->scrollArea()->verticalScrollBar();
  bar->setValue(0);
  ASSERT_FALSE(inView().intersects(d->slotControl(1)->geometry())) << shownAndFramed();

  // Tab goes to the foot's block and the view with it; Tab again back up to the head's.
  press(Qt::Key_Tab);
  ASSERT_EQ(d->GETLAYOUTBYOBJECT_(d->OSELEDIT.data()), 1);
  ASSERT_TRUE(d->ORECT());
  EXPECT_TRUE(inView().contains(*d->ORECT())) << shownAndFramed();
  press(Qt::Key_Tab);
  ASSERT_EQ(d->GETLAYOUTBYOBJECT_(d->OSELEDIT.data()), 2);
  EXPECT_TRUE(inView().contains(*d->ORECT())) << shownAndFramed();

  // Text Mode enters on the foot's block, out of view again: the view goes to its caret, and the
  // menu key opens the text menu there, on the screen.
  press(Qt::Key_2, Qt::ControlModifier);
  ASSERT_EQ(d->NMODE, Designer::TextMode);
  auto* block = qobject_cast<canvas::MULTIRICH*>(d->slotControl(1));
  ASSERT_NE(block, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == block; }, 5000));
  const QRect caret(block->viewport()->mapTo(d->canvasWidget(), block->viewportCursorRect().topLeft()),
                    block->viewportCursorRect().size());
  EXPECT_TRUE(inView().contains(caret)) << shownAndFramed();
  press(Qt::Key_Menu);
  ASSERT_NE(shownMenu(), nullptr);
  EXPECT_EQ(shownMenu()->className(), "BBTMENU");
  const QWidget* port = d->scrollArea()->viewport();
  EXPECT_TRUE(QRect(port->mapToGlobal(QPoint(0, 0)), port->size()).contains(shownMenu()->pos()));
  EXPECT_LE((shownMenu()->pos() - d->canvasWidget()->mapToGlobal(caret.center())).manhattanLength(),
            2 * caret.height());
  closeMenu(block);
}

// The tool bar's font boxes give the keys back as their list closes: a size chosen by Enter goes
// to the block being typed in, and so do the keys; Escape gives them back unchosen, from the
// face box's open list and from the size box clicked on its text. Select Mode then answers Tab
// and the arrows.
TEST_F(DesignerKeys, TheFontBoxesGiveTheKeysBackAsTheirListCloses) {
  d->ADDRTEXTFIELD();
  press(Qt::Key_2, Qt::ControlModifier);
  auto* block = qobject_cast<canvas::MULTIRICH*>(d->slotControl(1));
  ASSERT_NE(block, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == block; }, 5000));
  press(Qt::Key_A, Qt::ControlModifier);  // the block's text, all of it

  struct Case {
    QComboBox* box;
    bool onArrow;           // else on its text: the box takes the keys, its list stays shut
    std::vector<int> keys;  // then typed
    bool chosen;
  };
  const Case cases[] = {{shell->O_SIZECB.data(), true, {Qt::Key_Down, Qt::Key_Return}, true},
                        {shell->O_FACECB.data(), true, {Qt::Key_Down, Qt::Key_Escape}, false},
                        {shell->O_SIZECB.data(), false, {Qt::Key_Escape}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box->toolTip().toStdString() + (c.onArrow ? ", its list" : ", its text"));
    ASSERT_TRUE(c.box->isEnabled());
    const QString before = c.box->currentText();
    // The box shows its text in an edit of its own, its arrow at its end.
    QWidget* target = c.box->lineEdit();
    QPoint at = target->rect().center();
    if (c.onArrow) {
      QStyleOptionComboBox parts;
      parts.initFrom(c.box);
      parts.editable = true;
      target = c.box;
      at = c.box->style()->subControlRect(QStyle::CC_ComboBox, &parts, QStyle::SC_ComboBoxArrow, c.box).center();
    }
    const QString clicked = testutil::clickAsUser(target, at);
    ASSERT_TRUE(clicked.isEmpty()) << clicked.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.onArrow ? c.box->view()->isVisible() : c.box->hasFocus(); }, 5000));
    for (int key : c.keys) press(key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.box->view()->isVisible(); }, 5000));
    EXPECT_EQ(c.box->currentText() != before, c.chosen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == block; }, 5000));
  }
  EXPECT_EQ(block->charFormat(richedit::SCF_SELECTION).height, 20 * shell->NPTS);
  // The block takes what is typed next.
  press(Qt::Key_End, Qt::ControlModifier);
  press(Qt::Key_K);
  EXPECT_TRUE(block->toPlainText().endsWith("k")) << block->toPlainText().toStdString();

  // The size box clicked on its text holds the keys as Select Mode's button is clicked: Tab then
  // frames the block and an arrow moves it.
  QWidget* sizeText = shell->O_SIZECB->lineEdit();
  ASSERT_TRUE(testutil::clickAsUser(sizeText, sizeText->rect().center()).isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return shell->O_SIZECB->hasFocus(); }, 5000));
  QWidget* selectButton = shell->shellToolBar()->button(13121);
  ASSERT_TRUE(testutil::clickAsUser(selectButton, selectButton->rect().center()).isEmpty());
  ASSERT_EQ(d->NMODE, Designer::SelectMode);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d->canvasWidget(); }, 5000));
  press(Qt::Key_Tab);
  ASSERT_EQ(framed(), 1);
  const QRect was = place(1);
  press(Qt::Key_Down);
  EXPECT_EQ(place(1), was.translated(0, -1));
}

// The program's own dialogs, each closed by `key` typed as the user types it once it has the keys
// (by the next of `keys` first, while there are any).
class RealDialogsClosedByKey {
 public:
  RealDialogsClosedByKey() : scripted_(gui::setAsker(nullptr)) {
    timer_.setInterval(50);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog || !dialog->isActiveWindow() || dialog == closing_) return;
      closing_ = dialog;
      captions.push_back(dialog->windowTitle());
      QKeyCombination next = Qt::Key(key);
      if (!keys.empty()) {
        next = keys.front();
        keys.erase(keys.begin());
      }
      failed = testutil::pressAsUser(next.key(), next.keyboardModifiers());
    });
    timer_.start();
  }
  ~RealDialogsClosedByKey() { gui::setAsker(scripted_); }
  int key = Qt::Key_Escape;
  std::vector<QKeyCombination> keys;
  std::vector<QString> captions;  // of the dialogs closed
  QString failed;                 // why a key could not be pressed

 private:
  gui::Asker* scripted_;
  QTimer timer_;
  QPointer<QWidget> closing_;
};

// A dialog opened by a key and closed by a key hands the keys back to the designer: a message box,
// a dialog of the program's, a colour dialog and a print, each followed by a key that acts.
TEST_F(DesignerKeys, AfterADialogClosedByAKeyTheNextKeyActsInTheDesigner) {
  d->ADDRTEXTFIELD();
  d->ADDRTEXTFIELD();
  RealDialogsClosedByKey dialogs;

  // Ctrl+3 asks whether to add a background: No (Escape); Tab then frames the first block.
  press(Qt::Key_3, Qt::ControlModifier);
  ASSERT_EQ(dialogs.captions.size(), 1u) << dialogs.failed.toStdString();
  EXPECT_EQ(d->NMODE, Designer::SelectMode);
  press(Qt::Key_Tab);
  EXPECT_EQ(framed(), 1);
  // Ctrl+S's save dialog, cancelled; Tab frames the second.
  press(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(dialogs.captions.size(), 2u);
  EXPECT_EQ(dialogs.captions.back(), "Save this Bookmark layout");
  press(Qt::Key_Tab);
  EXPECT_EQ(framed(), 2);
  // In Text Mode the text menu's "&Set background" opens the colour dialog; a letter typed
  // after it goes into the block.
  press(Qt::Key_2, Qt::ControlModifier);
  auto* block = qobject_cast<canvas::MULTIRICH*>(d->slotControl(1));
  ASSERT_NE(block, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == block; }, 5000));
  press(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_NE(shownMenu(), nullptr);
  press(Qt::Key_S);
  ASSERT_EQ(dialogs.captions.size(), 3u);
  press(Qt::Key_K);
  EXPECT_EQ(block->toPlainText(), "k");
  // Printed from Preview Mode (Return prints, into a PDF file here), with the window that shows
  // the print under way; the menu key then opens the preview's menu.
  shell->PRINTER()->setPdfFile(dir.filePath("keys.pdf"));
  press(Qt::Key_4, Qt::ControlModifier);
  dialogs.key = Qt::Key_Return;
  press(Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(dialogs.captions.size(), 4u);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(dir.filePath("keys.pdf")).size() > 0; }, 10000));
  press(Qt::Key_Menu);
  ASSERT_NE(shownMenu(), nullptr);
  EXPECT_EQ(shownMenu()->className(), "PMENU");
  press(Qt::Key_Escape);
}

// Help, the graphics manager and the calendar reference, each opened from the shell's menu by
// its keys and closed by Escape, take the keys as they open and give them back as they close:
// Tab then frames the designer's next object.
TEST_F(WindowKeys, HelpTheGraphicsManagerAndTheCalendarReferenceTakeTheKeysAndGiveThemBack) {
  d->ADDRTEXTFIELD();
  d->ADDRTEXTFIELD();
  struct Case {
    const char* name;
    int menu, item;  // Alt+menu, then item
    std::function<bool(QWidget*)> is;
  };
  const Case cases[] = {
      {"Help", Qt::Key_H, Qt::Key_S, [](QWidget* w) { return qobject_cast<gui::HelpWindow*>(w) != nullptr; }},
      {"Graphics Manager", Qt::Key_U, Qt::Key_G,
       [](QWidget* w) { return qobject_cast<imaging::DLGIMAGES*>(w) != nullptr; }},
      {"Calendar Reference", Qt::Key_U, Qt::Key_C,
       [](QWidget* w) { return qobject_cast<calendar::REFCAL*>(w) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    press(c.menu, Qt::AltModifier);
    press(c.item);
    QPointer<QWidget> window;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && c.is(w)) window = w;
          return !window.isNull();
        },
        5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 5000));
    press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d->canvasWidget(); }, 5000));
    const int before = framed();
    press(Qt::Key_Tab);
    EXPECT_GT(framed(), 0);
    EXPECT_NE(framed(), before);
  }
}

// The address list manager's Open closes the manager and opens the address book in one step:
// once the book is closed by Escape, the designer has the keys again and an arrow moves the
// selected block.
TEST_F(WindowKeys, TheAddressBookOpenedAsTheManagerClosesGivesTheKeysBackToTheDesigner) {
  d->ADDRTEXTFIELD();
  press(Qt::Key_Tab);
  ASSERT_EQ(framed(), 1);
  const QRect was = place(1);
  {
    RealDialogsClosedByKey dialogs;
    dialogs.keys = {Qt::ALT | Qt::Key_O};  // the manager's "&Open"; Escape closes the book
    press(Qt::Key_U, Qt::AltModifier);
    press(Qt::Key_A);  // "&Address List Manager"
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.captions.size() == 2 && !QApplication::activeModalWidget(); }, 10000))
        << dialogs.captions.size() << " " << dialogs.failed.toStdString();
    EXPECT_EQ(dialogs.captions, (std::vector<QString>{"Select address file", "Edit sample"}));
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d->canvasWidget(); }, 5000))
      << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "no active window")
      << " " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
  press(Qt::Key_Down);
  EXPECT_EQ(place(1), was.translated(0, -1));
}

// A window the program opens while another program holds the keyboard leaves it there.
TEST_F(WindowKeys, AWindowOpenedWhileAnotherProgramHoldsTheKeysLeavesThemThere) {
  if (!testutil::onRealXServer()) GTEST_SKIP() << "another program's window is one of a real X server";
  testutil::OtherXClient other;
  ASSERT_TRUE(other.failure().isEmpty()) << other.failure().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }, 5000));
  shell->OPENREFCAL();
  QPointer<QWidget> calendar;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && qobject_cast<calendar::REFCAL*>(w)) calendar = w;
  ASSERT_TRUE(calendar);
  // Once it shows, any activation asked for has reached the server, and the window manager.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(calendar.data()));
  ASSERT_TRUE(other.syncWithWindowManager());
  EXPECT_TRUE(other.holdsKeys());
  EXPECT_FALSE(calendar->isActiveWindow());
  delete calendar.data();
}

TEST_F(DesignerKeys, CtrlWAndCtrlF4CloseTheActiveWindowAloneAskingAboutUnsavedChanges) {
  press(Qt::Key_F10, Qt::ShiftModifier);
  press(Qt::Key_T);
  ASSERT_TRUE(d->DOC.LCHANGE);
  // Each key asks about the changes; Cancel keeps the window.
  for (const int key : {int(Qt::Key_F4), int(Qt::Key_W)}) {
    const size_t asked = asker.asked.size();
    asker.answer(gui::Cancel);
    press(key, Qt::ControlModifier);
    ASSERT_EQ(asker.asked.size(), asked + 1) << key;
    EXPECT_EQ(asker.asked.back().caption, "Changes to Bookmarks");
    EXPECT_EQ(newestOf<BOOKMARKS>(), d);
  }
  // With a second window the active one, the keys close that one alone.
  choose("PUSHBUTTON5");
  shell->openDesigner("BOOKMARKS", "BK010");
  QPointer<BOOKMARKS> second = newestOf<BOOKMARKS>();
  ASSERT_TRUE(second && second != d);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == second->canvasWidget(); }, 5000));
  choose("PUSHBUTTON4");  // the kind's selection it brings back
  press(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }, 5000));
  EXPECT_EQ(newestOf<BOOKMARKS>(), d);
  EXPECT_TRUE(d->DOC.LCHANGE);
  shell->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(d->parentWidget()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d->canvasWidget(); }, 5000));
  // No: closed without saving.
  asker.answer(gui::No);
  choose("PUSHBUTTON4");
  QPointer<BOOKMARKS> alive = d;
  press(Qt::Key_W, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 5000));
  EXPECT_TRUE(savedField("Keys", "OB1").isEmpty());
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
  ASSERT_EQ(asker.asked.size(), asked + 1);
  const gui::ScriptedAsker::Asked byKey = asker.asked.back();
  EXPECT_EQ(byKey.kind, "dialog");
  bar->button(13117)->click();
  settle();
  ASSERT_EQ(asker.asked.size(), asked + 2);
  EXPECT_EQ(asker.asked.back().caption, byKey.caption);
  // Ctrl+1 goes back to Select Mode, where the canvas's own menu opens with nothing selected.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() != nullptr; }, 5000));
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
  // In Text Mode Tab types a tab into the block; it selects nothing.
  press(Qt::Key_A);
  press(Qt::Key_Tab);
  press(Qt::Key_B);
  EXPECT_TRUE(d->textBlockOf(d->slotControl(1))->toPlainText().contains("a\tb"))
      << d->textBlockOf(d->slotControl(1))->toPlainText().toStdString();
  EXPECT_EQ(QApplication::focusWidget(), d->slotControl(1));
  EXPECT_EQ(d->ORECT(), std::nullopt);
}

TEST_F(CalendarKeys, ShiftF10OnTheSelectedCalendarOpensItsOwnMenuWhoseStartMonthDialogTakesTheKeys) {
  int slot = 0;
  CalendarObject* object = d->GETFIRSTCALENDAROBJECT_(&slot);
  ASSERT_NE(object, nullptr);
  calendar::CALENDAR1* c = object->calendar();
  EXPECT_FALSE(c->isEnabled());  // objects are placed, not used, in Select Mode

  // Tab frames it, and the menu key or Shift+F10 opens the menu a right press on it opens in
  // Text Mode.
  press(Qt::Key_Tab);
  ASSERT_EQ(d->OSELEDIT.data(), c);
  ASSERT_TRUE(d->ORECT());
  press(Qt::Key_Menu);
  EXPECT_EQ(shownMenu(), c->CMENU());
  closeMenu(d->canvasWidget());
  press(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_EQ(shownMenu(), c->CMENU());
  EXPECT_TRUE(shownMenu()->isEnabled());
  EXPECT_TRUE(c->geometry().contains(d->canvasWidget()->mapFromGlobal(shownMenu()->pos())));

  // "&Select Starting Month": three months on from the day the dialog shows, by Page Down, and
  // "&OK" by its letter. The dialog must be enabled and modal for its keys to reach it at all.
  const QDate wanted = QDate::currentDate().addMonths(3);
  bool enabled = false, modal = false;
  asker.answerDialog([&](QDialog& dialog) {
    QTimer::singleShot(0, &dialog, [&] {
      if (!QTest::qWaitForWindowActive(&dialog, 60000)) return dialog.reject();
      enabled = dialog.isEnabled() && dialog.findChild<QCalendarWidget*>("MONTHCALENDAR1")->isEnabled();
      modal = QApplication::activeModalWidget() == &dialog;
      for (int i = 0; i < 3; ++i) press(Qt::Key_PageDown);
      press(Qt::Key_O, Qt::AltModifier);
      // A button's letter clicks it as a short press does, a moment later.
      if (!QTest::qWaitFor([&] { return !dialog.isVisible(); }, 60000)) dialog.reject();  // fail, do not hang
    });
    return dialog.exec() == 1 ? 1 : 0;
  });
  press(Qt::Key_S);
  ASSERT_EQ(asker.asked.back().caption, "Select Starting Month");
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(modal);
  EXPECT_EQ(shownMenu(), nullptr);
  EXPECT_EQ(c->NSTARTMO(), wanted.month());
  EXPECT_EQ(c->NSTARTYR(), wanted.year());
  EXPECT_EQ(d->DOC.ALAYOUT[slot].descriptor.calendarStart(), QDate(wanted.year(), wanted.month(), 1));
  EXPECT_FALSE(c->isEnabled());
  // The canvas has the keys again once the shell is active: a window manager makes it so as the
  // dialog closes; offscreen no window is active then.
  if (!testutil::onRealXServer()) activateShell();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d->canvasWidget(); }, 5000));

  // Ctrl+S saves the new start month into the record.
  saveAs("Keys");
  press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(d->DOC.LCHANGE);
  const QString saved = savedField("Keys", QStringLiteral("OB%1").arg(slot));
  EXPECT_EQ(layouts::Descriptor::fromText(saved).calendarStart(), QDate(wanted.year(), wanted.month(), 1))
      << saved.toStdString();
}

// The cases above again, on Xvfb with openbox, the keys typed by xdotool.
TEST(DesignerKeysOnX, TheKeyboardCasesPassOnARealXServerWithAWindowManager) {
  testutil::expectCasesPassOnX(QStringLiteral("DesignerKeys.*:TallCanvasKeys.*:CalendarKeys.*:WindowKeys.*"), 11);
}

// Without a window manager nobody gives the keyboard to a window that opens, or back to the
// window it was opened from, but the program itself.
TEST(DesignerKeysOnX, DialogsAndWindowsHandTheKeysBackWithoutAWindowManager) {
  testutil::expectCasesPassOnX(
      QStringLiteral("DesignerKeys.AfterADialog*:DesignerKeys.TheFontBoxes*:WindowKeys.*"), 5, false);
}

