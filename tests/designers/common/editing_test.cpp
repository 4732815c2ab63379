/*
 * Drives a maximised bookmark designer with synthetic mouse, key, drag and drop events and with
 * its named commands. Each test then checks the layout document's descriptors, change flag,
 * selection and status bar against the result the gesture should have. The CanvasEditing fixture
 * registers the BOOKMARKS kind, starts the shell, answers the layout chooser and opens a designer
 * from the menu. Its helpers map canvas points to widget points and read geometry back out of
 * descriptors. Tests queue answers on the shared asker in the order the code under test raises its
 * dialogs and questions.
 */
#include <QApplication>
#include <QMdiSubWindow>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include "support/testpaths.h"

#include "support/kindshell.h"
#include "support/testutil.h"
#include <QFile>

#include "canvas/contextmenu.h"
#include "canvas/editdesc1.h"
#include "canvas/fonts.h"
#include "canvas/tcontrol.h"
#include "canvas/newgetfont.h"
#include "canvas/decontrol.h"
#include "canvas/turnedtextcontrol.h"
#include "shell/fontbox.h"
#include "shell/mytoolbar.h"
#include <QPlainTextEdit>
#include "designers/bookmarks/bookmarks.h"
#include "designers/common/canvasmouse.h"
#include "designers/common/designerscan.h"
#include "imaging/acontrol.h"
#include "platform/twain/sanetestconfig.h"
#include "twain/globalmem.h"
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QImage>
#include <cstring>
#include "db/table.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/runtime.h"
#include "gui/statusbar.h"
#include "layoutdialogs/selectlayout.h"
#include "layouts/preferences.h"
#include "support/testtables.h"
#include "richedit/richedit20.h"
#include "shell/shellapp.h"
#include "shell/shellmenu.h"
#include "shell/standardshellwindow.h"
#include <QTextBlock>
#include <QTextCursor>
#include <QDesktopServices>

#include "support/qstringprint.h"

using namespace designers;

namespace {

// Menu item id that opens a new bookmark designer; used in SetUp and again when a second designer
// is opened.
constexpr int kBookmarksItem = 27627;

// A new bookmark (canvas 600 x 200) open in Select Mode, driven by mouse events on its canvas.
class CanvasEditing : public KindShell {
 protected:
  // Order matters: the kind is registered before the shell starts, and the dialog answer is queued
  // before the menu item is triggered, because the trigger raises the layout chooser at once. A
  // fatal failure in startShell ends setup before shell is used.
  void SetUp() override {
    useKind("BOOKMARKS", designers::registerBookmarks);
    startShell(narrowBookmarkForm, QSize(1200, 900));
    if (HasFatalFailure()) return;
    // Answers the layout chooser by clicking PUSHBUTTON5 and returns the dialog's own result, so
    // the designer opens as that button leaves it.
    asker.answerDialog([](QDialog& dlg) {
      auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(dlg);
      s.findChild<QPushButton*>("PUSHBUTTON5")->click();
      return s.result();
    });
    shell->MENU()->item(kBookmarksItem)->trigger();
    ASSERT_FALSE(shell->ACHILDWINDOWS().isEmpty());
    // The newest child window is taken to be the designer just opened.
    d = qobject_cast<BOOKMARKS*>(shell->ACHILDWINDOWS().last());
    ASSERT_NE(d, nullptr);
    // Maximising the MDI sub-window gives the canvas room for the test points to map onto it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget())) sub->showMaximized();
  }

  // A picture object at (x, y), 50 x 50; its slot.
  int addPicture(int x, int y) {
    // ADDIMAGE places the new picture at OADPOINT; the slot is read as the next open layout number
    // minus one, which assumes the picture filled the slot just before the first free one.
    d->OADPOINT = QPoint(x, y);
    EXPECT_TRUE(d->ADDIMAGE());
    return d->GETOPENLAYOUTNO_() - 1;
  }
  QWidget* canvas() const { return d->canvasWidget(); }
  // Canvas and widget coordinates differ, so every synthetic event goes through the frame's
  // mapping; canvasBox applies the inverse mapping to a control's geometry.
  QPoint at(QPoint canvasPoint) const { return d->frame().toWidget(canvasPoint); }
  void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(canvas(), b, {}, at(p)); }
  void release(QPoint p) { QTest::mouseRelease(canvas(), Qt::LeftButton, {}, at(p)); }
  // A move event with no button changing but the left button held, which the canvas treats as a
  // drag; it is sent directly, so no real pointer state is needed.
  void dragTo(QPoint p) {
    QMouseEvent e(QEvent::MouseMove, at(p), canvas()->mapToGlobal(at(p)), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(canvas(), &e);
  }
  QString status() const { return shell->STATUSBAR_()->currentMessage(); }
  // Twenty bytes from offset 52 of the slot's descriptor hold position and size as four
  // right-aligned five-character fields, as the first test's expected string shows.
  QByteArray geometry(int slot) const { return d->DOC.ALAYOUT[slot].descriptor.mid(52, 20); }
  QRect canvasBox(QWidget* w) const { return d->frame().toCanvas(w->geometry()); }

  // Designer opened in SetUp; it stays null only if setup failed.
  BOOKMARKS* d = nullptr;
};

}  // namespace

// Picture at (40,100), 50 square, so a press at (60,120) lands 20,20 inside it.
TEST_F(CanvasEditing, PressDragAndReleaseMoveAnObjectAndRewriteItsSlot) {
  const int slot = addPicture(40, 100);
  ASSERT_EQ(slot, 1);
  QWidget* picture = d->slotControl(slot);
  ASSERT_EQ(canvasBox(picture), QRect(40, 100, 50, 50));
  // Cleared here so that the drag is what sets the change flag.
  d->DOC.LCHANGE = false;

  press({60, 120});
  EXPECT_EQ(d->OSELEDIT, picture);
  ASSERT_TRUE(d->ORECT());
  // The selection frame sits two pixels outside the object on every side: 40-2, 100-2 and 50+4.
  EXPECT_EQ(d->frame().toCanvas(*d->ORECT()), QRect(38, 98, 54, 54));
  EXPECT_EQ(status(), "Position:   40,100  Size:   50,50");

  // The drag moves (+10,-5) from the press point, so the status shows 40+10 and 100-5 while the
  // control itself stays where it was until release.
  dragTo({70, 115});
  EXPECT_EQ(status(), "Position:   50,95  Size:   50,50");
  EXPECT_TRUE(d->DOC.LCHANGE);
  EXPECT_EQ(canvasBox(picture), QRect(40, 100, 50, 50));  // only the frame follows the pointer
  release({70, 115});
  // The control is fetched again after release, because the slot may have been rebuilt with a new
  // widget.
  QWidget* moved = d->slotControl(slot);
  EXPECT_EQ(canvasBox(moved), QRect(50, 95, 50, 50));
  EXPECT_EQ(geometry(slot), "   50   95   50   50");
  // The kind and flag bytes after the geometry are left as they were by a move.
  EXPECT_EQ(d->DOC.ALAYOUT[slot].descriptor.mid(72, 9), "OB      I");

  // The place of a selected object is shown only while it is selected in Select Mode.
  d->FORMVIEW();
  EXPECT_EQ(status(), "");
  d->EDITLAYOUT();
  press({60, 110});
  EXPECT_FALSE(status().isEmpty());
  ASSERT_TRUE(testutil::closeDiscarding(d));
  EXPECT_EQ(status(), "");
}

// A press and release at the same point select the object without moving it, so the change flag
// stays false and the geometry is exactly the one added.
TEST_F(CanvasEditing, PressAndReleaseWithoutADragLeaveTheLayoutUnchanged) {
  const int slot = addPicture(40, 100);
  d->DOC.LCHANGE = false;
  press({60, 120});
  release({60, 120});
  EXPECT_FALSE(d->DOC.LCHANGE);
  EXPECT_EQ(d->DOC.ALAYOUT[slot].descriptor.geometry(), QRect(40, 100, 50, 50));
}

TEST_F(CanvasEditing, TheBottomHandleDraggedPastTheTopLeavesAnObjectFourPixelsHigh) {
  const int slot = addPicture(40, 100);
  // The first press and release select the picture, so the second press lands on its handle
  // instead of reselecting it.
  press({60, 120});
  release({60, 120});
  press({66, 97});  // the bottom handle
  dragTo({66, 190});
  release({66, 190});
  // Dragged far past the opposite edge, the height stops at 4 and the edge at 100+50 = 150 stays
  // fixed, so y becomes 150-4 = 146.
  EXPECT_EQ(d->DOC.ALAYOUT[slot].descriptor.geometry(), QRect(40, 146, 50, 4));  // its top edge stays
}

TEST_F(CanvasEditing, APressOnEmptyCanvasDropsTheSelection) {
  addPicture(40, 100);
  // Selecting first gives a frame to lose; a press at (300,20) hits no object, so ORECT becomes
  // empty.
  press({60, 120});
  release({60, 120});
  ASSERT_TRUE(d->ORECT());
  press({300, 20});
  release({300, 20});
  EXPECT_FALSE(d->ORECT());
}

TEST_F(CanvasEditing, FrontAndBackReorderTheSlots) {
  // Three pictures at x 10, 100 and 200 fill slots 1 to 3, so slot order can be read back through
  // x.
  addPicture(10, 10);
  addPicture(100, 10);
  addPicture(200, 10);
  auto xs = [&] {
    std::vector<int> v;
    for (int n = 1; n <= 3; ++n) v.push_back(d->DOC.ALAYOUT[n].descriptor.x());
    return v;
  };
  press({220, 30});  // the third picture
  release({220, 30});
  press({220, 30}, Qt::RightButton);  // its menu's "Move to &front"
  ASSERT_NE(d->mouseEditing()->menu(), nullptr);
  ASSERT_TRUE(d->mouseEditing()->menu()->choose(24480));
  // Moving slot 3 to the front puts it in slot 1 and shifts the others down one, keeping their
  // order: 200, 10, 100.
  EXPECT_EQ(xs(), (std::vector<int>{200, 10, 100}));
  press({20, 30});  // the first one added, now in slot 2
  release({20, 30});
  // The command name reaches the same action as the menu; sending slot 2 to the back moves it
  // after slot 3, giving 200, 100, 10.
  ASSERT_TRUE(d->perform("MOVETOBACK"));
  EXPECT_EQ(xs(), (std::vector<int>{200, 100, 10}));
}

TEST_F(CanvasEditing, ARightPressOpensTheCanvasOrTheObjectMenu) {
  addPicture(40, 100);
  // A press on empty canvas gives the canvas menu and records the point in OADPOINT for anything
  // that menu adds.
  press({400, 100}, Qt::RightButton);
  canvas::ContextMenu* menu = d->mouseEditing()->menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->className(), "DAMENU");
  EXPECT_TRUE(menu->isItemEnabled(24580));
  EXPECT_FALSE(menu->isItemEnabled(24590));
  EXPECT_EQ(d->OADPOINT, QPoint(400, 100));
  menu->close();

  // A right press on the selected picture gives the picture's menu and makes that picture the
  // selected image.
  press({60, 120});
  release({60, 120});
  press({60, 120}, Qt::RightButton);
  menu = d->mouseEditing()->menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->className(), "IDMENU");
  EXPECT_EQ(d->OSELIMAGE, d->slotControl(1));
  EXPECT_FALSE(menu->isItemChecked(24475));  // a new picture keeps its proportions ("B")
  EXPECT_EQ(menu->item(24481), nullptr);     // no background: no layer items
  menu->close();

  d->FORMVIEW();  // Preview Mode: its own menu wherever the press lands
  press({60, 120}, Qt::RightButton);
  menu = d->mouseEditing()->menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->className(), "PMENU");
  menu->close();
}

TEST_F(CanvasEditing, FormattingChangesOnePropertyKeepsTheOthersAndMarksTheLayoutChanged) {
  // The block's whole text gets size, weight, strike-out and superscript; each command below must
  // change only its own property and set the change flag.
  d->ADDRTEXTFIELD();
  auto* block = qobject_cast<richedit::RICHEDIT20*>(d->slotControl(1));
  ASSERT_NE(block, nullptr);
  d->EDITFORM();  // Text Mode
  block->setPlainText("Summer reading");
  QTextCursor all = block->textCursor();
  all.select(QTextCursor::Document);
  QTextCharFormat start;
  start.setFontPointSize(14);
  start.setFontWeight(QFont::Bold);
  start.setFontStrikeOut(true);
  start.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  all.mergeCharFormat(start);
  block->setTextCursor(all);
  // The selected object and the active designer are set directly, so the commands and the shell's
  // font boxes act on this block.
  d->OSELEDIT = block;
  shell->OACTIVE = d;

  auto expectKept = [&](const char* after) {
    SCOPED_TRACE(after);
    QTextCursor c = block->textCursor();
    // Position 3 is inside the text, so the cursor reports the format of the characters there.
    c.setPosition(3);
    const QTextCharFormat f = c.charFormat();
    EXPECT_EQ(f.fontPointSize(), 14);
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_TRUE(f.fontStrikeOut());
    EXPECT_EQ(f.verticalAlignment(), QTextCharFormat::AlignSuperScript);
  };
  const char* commands[] = {"FONTITALIC", "FONTUNDERLINE", "TEXTCENTER", "TEXTJUSTIFY"};
  for (const char* command : commands) {
    // Reset before each command, so each command is shown to set the flag by itself.
    d->DOC.LCHANGE = false;
    ASSERT_TRUE(d->perform(command)) << command;
    EXPECT_TRUE(d->DOC.LCHANGE) << command;
    expectKept(command);
  }
  QTextCursor c = block->textCursor();
  c.setPosition(3);
  EXPECT_TRUE(c.charFormat().fontItalic());
  EXPECT_TRUE(c.charFormat().fontUnderline());

  // Face and colour from the tool bar's boxes and the colour dialog.
  d->DOC.LCHANGE = false;
  // Queues the colour the colour dialog will return; the font part is left at its default.
  asker.answerFont(QFont(), QColor(200, 10, 20));
  ASSERT_TRUE(d->perform("FONTCOLOR"));
  EXPECT_TRUE(d->DOC.LCHANGE);
  d->DOC.LCHANGE = false;
  shell->SFACE = "Liberation Serif";
  // CHECKFONT applies the face held in SFACE as if it had been chosen in the tool bar.
  shell->CHECKFONT(1);
  EXPECT_TRUE(d->DOC.LCHANGE);
  c = block->textCursor();
  c.setPosition(3);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(200, 10, 20));
  EXPECT_EQ(c.charFormat().fontFamilies().toStringList().value(0), "Liberation Serif");

  // A face drawn here by a stand-in, chosen in the face box, keeps its own name.
  const int times = shell->O_FACECB->findText(canvas::fontListEntry("Times New Roman"));
  ASSERT_GE(times, 0);
  shell->O_FACECB->setCurrentIndex(times);
  emit shell->O_FACECB->activated(times);
  c = block->textCursor();
  c.setPosition(3);
  EXPECT_EQ(c.charFormat().fontFamilies().toStringList().value(0), "Times New Roman");
  expectKept("colour and face");
}

TEST_F(CanvasEditing, ADesignerShowsTheFormatOfItsOwnSelectionOrNothingPressed) {
  // The tool bar is made anew as layouts are chosen: ask for the one shown now.
  const auto pressed = [this] {
    shell::MYTOOLBAR* bar = shell->shellToolBar();
    QList<int> ids;
    for (int id : {13130, 13131, 13132, 13111, 13112, 13113, 13114})
      if (bar->ISCLICKED(id, "SUBTOOLBAR")) ids << id;
    return ids;
  };
  d->ADDRTEXTFIELD();
  auto* block = qobject_cast<richedit::RICHEDIT20*>(d->slotControl(1));
  ASSERT_NE(block, nullptr);
  d->EDITFORM();
  block->setPlainText("Hi");
  block->selectAll();
  d->OSELEDIT = block;
  // Italic and centre on this designer's block leave exactly those two buttons pressed.
  ASSERT_TRUE(d->perform("FONTITALIC"));
  ASSERT_TRUE(d->perform("TEXTCENTER"));
  ASSERT_EQ(pressed(), QList<int>({13131, 13112}));

  // The next designer opens in Select Mode with nothing selected.
  closeUnsaved(d);
  asker.answerDialog([](QDialog& dlg) {
    auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(dlg);
    s.findChild<QPushButton*>("PUSHBUTTON5")->click();
    return s.result();
  });
  shell->MENU()->item(kBookmarksItem)->trigger();
  // Lets queued events run so the new designer becomes the shell's active one and its tool bar is
  // rebuilt.
  settle();
  ASSERT_EQ(shell->ACHILDWINDOWS().size(), 1);
  auto* next = qobject_cast<BOOKMARKS*>(shell->ACHILDWINDOWS().last());
  ASSERT_NE(next, nullptr);
  ASSERT_EQ(shell->OACTIVE, next);
  EXPECT_EQ(pressed(), QList<int>());
  // Its own block, new (centred, not italic), shows as such in Text Mode; back in Select
  // Mode nothing is selected again.
  next->ADDRTEXTFIELD();
  next->EDITFORM();
  // A new block is centred, so only the centre button shows pressed in Text Mode.
  EXPECT_EQ(pressed(), QList<int>({13112}));
  next->EDITLAYOUT();
  EXPECT_EQ(pressed(), QList<int>());
}

namespace {
// Stands in for the desktop's URL handler for every scheme a link might carry.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  // Every scheme whose URLs these tests might open is routed to take, so no real program is
  // started.
  static constexpr const char* schemes[] = {"http", "https", "mailto", "file", "ftp", "smb"};
  UrlCatcher() {
    // Qt calls the slot named take on this object with each URL of that scheme.
    for (const char* s : schemes) QDesktopServices::setUrlHandler(s, this, "take");
  }
  // Unregistering on destruction leaves no handler pointing at a destroyed object for later tests.
  ~UrlCatcher() override {
    for (const char* s : schemes) QDesktopServices::unsetUrlHandler(s);
  }
  QList<QUrl> opened;
 public slots:
  void take(const QUrl& url) { opened << url; }
};
}  // namespace

// Only http and https with a host, and mailto, open; case and surrounding spaces in the scheme are
// tolerated, while file, bare paths, commands, ftp, a host-less http URL and an empty string are
// refused even though file and ftp have handlers here.
TEST(BlockLinks, OnlyWebAndMailAddressesAreOpened) {
  UrlCatcher catcher;
  struct Case {
    const char* href;
    bool opens;
  } cases[] = {
      {"https://example.org/a?b=1", true},  {"http://example.org", true},     {"mailto:shop@example.org", true},
      {" HTTP://example.org/x ", true},      {"file:///usr/bin/xterm", false}, {"/usr/bin/xterm", false},
      {"xterm -e sh", false},                {"ftp://example.org/f", false},   {"http:///nohost", false},
      {"", false},
  };
  for (const Case& c : cases) {
    catcher.opened.clear();
    EXPECT_EQ(openClickedLink(c.href), c.opens) << c.href;
    // The handler count shows that a true result also means the URL reached the desktop services
    // exactly once.
    EXPECT_EQ(catcher.opened.size(), c.opens ? 1 : 0) << c.href;
  }
}

TEST_F(CanvasEditing, ClickingALinkInABlockOpensOnlyThatLink) {
  UrlCatcher catcher;
  d->ADDRTEXTFIELD();
  auto* block = qobject_cast<richedit::RICHEDIT20*>(d->slotControl(1));
  ASSERT_NE(block, nullptr);
  d->EDITFORM();
  block->resize(400, 120);
  // One web link and one file link sit in the same paragraph.
  block->setHtml("<p>See <a href=\"https://example.org/shop\">our shop</a> or run "
                 "<a href=\"file:///usr/bin/xterm\">this</a></p>");
  // Events are processed so the block is laid out before cursor positions are turned into viewport
  // points.
  QApplication::processEvents();
  QTextCursor c(block->document());
  c.setPosition(6);  // inside "our shop"
  // Position 6 falls inside the first link's text; nudging two pixels right keeps the point on the
  // anchor.
  const QPoint onShop = block->viewportCursorRect(c).center() + QPoint(2, 0);
  ASSERT_EQ(block->viewportAnchorAt(onShop), "https://example.org/shop");
  QTest::mouseClick(block->viewport(), Qt::LeftButton, {}, onShop);
  ASSERT_EQ(catcher.opened.size(), 1);
  EXPECT_EQ(catcher.opened.first(), QUrl("https://example.org/shop"));

  // The character count includes the closing paragraph separator, so count minus 3 falls inside
  // the last word; nudging left stays on it.
  c.setPosition(block->document()->characterCount() - 3);  // inside "this"
  const QPoint onFile = block->viewportCursorRect(c).center() - QPoint(2, 0);
  ASSERT_EQ(block->viewportAnchorAt(onFile), "file:///usr/bin/xterm");
  QTest::mouseClick(block->viewport(), Qt::LeftButton, {}, onFile);
  // The file link is refused, so the count stays at one.
  EXPECT_EQ(catcher.opened.size(), 1);

  // Where nothing opens it, the link is named to the user, as Help names its pages.
  QDesktopServices::unsetUrlHandler("https");
  // With no https handler left, the click must raise one message, answered OK, and open nothing.
  const size_t asked = asker.asked.size();
  asker.answer(gui::Ok);
  QTest::mouseClick(block->viewport(), Qt::LeftButton, {}, onShop);
  ASSERT_EQ(asker.asked.size(), asked + 1);
  EXPECT_EQ(asker.asked.back().text, "No program on this computer opens https://example.org/shop.");
  EXPECT_EQ(catcher.opened.size(), 1);
}


namespace {
// A packed 2 x 2, 24-bit DIB of one colour.
twain::HGLOBAL dibOf(QColor colour) {
  // A 40-byte BITMAPINFOHEADER followed by two rows of 8 bytes: each row holds 2 pixels of 3
  // bytes, 6 bytes, padded to a multiple of 4.
  QByteArray dib(40 + 16, '\0');
  // Writes a 32-bit value little-endian, as DIB headers store it.
  auto put32 = [&](int at, quint32 v) { for (int i = 0; i < 4; ++i) dib[at + i] = char((v >> (8 * i)) & 255); };
  // Header size 40, width 2, height 2; byte 12 is the plane count and byte 14 the bits per pixel.
  put32(0, 40);
  put32(4, 2);
  put32(8, 2);
  dib[12] = 1;
  dib[14] = 24;
  for (int row = 0; row < 2; ++row)
    for (int x = 0; x < 2; ++x) {
      const int at = 40 + row * 8 + x * 3;
      // DIB pixels are stored blue, green, red.
      dib[at] = char(colour.blue());
      dib[at + 1] = char(colour.green());
      dib[at + 2] = char(colour.red());
    }
  // The caller owns the returned handle and frees it with GlobalFree once the scan is saved.
  twain::HGLOBAL h = twain::GlobalAlloc(dib.size());
  std::memcpy(twain::GlobalLock(h), dib.constData(), dib.size());
  twain::GlobalUnlock(h);
  return h;
}
}  // namespace

TEST_F(CanvasEditing, AScanReplacesAFileOfItsNameOnlyWhenThatFileIsConfirmed) {
  const int slot = addPicture(40, 100);
  auto* picture = qobject_cast<imaging::ACONTROL*>(d->slotControl(slot));
  ASSERT_NE(picture, nullptr);
  d->OSELEDIT = picture;
  // A green file is planted as the library's scan.bmp, so an overwrite shows as red.
  QDir().mkpath(dir.filePath("assets"));
  const QString kept = dir.filePath("assets/scan.bmp");
  QImage old(3, 3, QImage::Format_RGB32);
  old.fill(Qt::green);
  ASSERT_TRUE(old.save(kept, "BMP"));
  DesignerScan& scan = DesignerScan::of(*d);

  // A name that exists, chosen in another folder: the question names the library's file; No asks again.
  d->DOC.LCHANGE = false;
  twain::HGLOBAL h = dibOf(Qt::red);
  // Answers are taken in order: the name prompt gets a path in another folder with the name in
  // another case, the replace question gets No, and the repeated name prompt is cancelled, so
  // nothing is saved.
  asker.answerText(dir.filePath("elsewhere/SCAN.BMP")).answer(gui::No).cancel();
  EXPECT_FALSE(scan.SCANSAVE(h));
  twain::GlobalFree(h);
  EXPECT_EQ(QImage(kept).pixelColor(0, 0), QColor(Qt::green));
  EXPECT_FALSE(d->DOC.LCHANGE);
  ASSERT_GE(asker.asked.size(), 2u);
  // The question just before the final cancel is the replace question; it names the library's file
  // in its stored case, not the name typed.
  EXPECT_TRUE(asker.asked[asker.asked.size() - 2].text.contains("scan.bmp"));

  // Yes: replaced, and the picture shows it.
  h = dibOf(Qt::red);
  // Yes this time: the red scan overwrites the kept file, the picture points at it and the layout
  // is marked changed.
  asker.answerText(dir.filePath("elsewhere/scan.bmp")).answer(gui::Yes);
  EXPECT_TRUE(scan.SCANSAVE(h));
  twain::GlobalFree(h);
  EXPECT_EQ(QImage(kept).pixelColor(0, 0), QColor(Qt::red));
  EXPECT_TRUE(d->DOC.LCHANGE);
  EXPECT_EQ(QFileInfo(picture->FILENAME()).canonicalFilePath(), QFileInfo(kept).canonicalFilePath());
}

TEST_F(CanvasEditing, AScanThroughTheTestScannerLandsInTheLibraryAndOnThePicture) {
  // The SANE configuration enables the test backend, so a scan runs without hardware.
  testutil::writeSaneConfig("test\n");
  const int slot = addPicture(40, 100);
  auto* picture = qobject_cast<imaging::ACONTROL*>(d->slotControl(slot));
  d->ADDRTEXTFIELD();
  // A text object selected: no scan, no question.
  d->OSELEDIT = d->slotControl(slot + 1);
  const size_t before = asker.asked.size();
  // The command succeeds but does nothing for a text object, as the unchanged question count
  // shows.
  ASSERT_TRUE(d->perform("SCANNEW"));
  EXPECT_EQ(asker.asked.size(), before);

  d->OSELEDIT = picture;
  // The scan settings dialog is accepted and the name prompt answered; the file lands in the
  // assets folder under the given name, not in the folder typed.
  asker.answerDialog([](QDialog&) { return 1; }).answerText(dir.filePath("new scan.bmp"));
  ASSERT_TRUE(d->perform("SCANNEW"));
  const QString saved = dir.filePath("assets/new scan.bmp");
  ASSERT_TRUE(QFileInfo::exists(saved));
  EXPECT_FALSE(QImage(saved).isNull());
  EXPECT_EQ(QFileInfo(picture->FILENAME()).canonicalFilePath(), QFileInfo(saved).canonicalFilePath());
  EXPECT_TRUE(d->DOC.LCHANGE);
  // The scan layer was told the program's name, not the library's.
  ASSERT_NE(DesignerScan::of(*d).scanner(), nullptr);
  EXPECT_STREQ(DesignerScan::of(*d).scanner()->applicationIdentity()->ProductName, "Stationcraft");
}

TEST_F(CanvasEditing, AFileDroppedFromOutsideOntoAPictureReplacesItUpright) {
  const int slot = addPicture(40, 100);
  // The picture is turned before the drop; the drop must store it at rotation 0.
  d->DOC.ALAYOUT[slot].descriptor.rotate();  // turned by 90 degrees
  d->RELOAD_();
  ASSERT_EQ(d->DOC.ALAYOUT[slot].descriptor.rotation(), 90);
  QImage red(8, 8, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QString first = dir.filePath("dropped.bmp"), second = dir.filePath("second.bmp");
  ASSERT_TRUE(red.save(first, "BMP"));
  ASSERT_TRUE(red.save(second, "BMP"));
  d->DOC.LCHANGE = false;

  QMimeData data;
  // Two files are offered; only the first is used.
  data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
  const QPoint onPicture = at({60, 120});
  auto* picture = qobject_cast<imaging::ACONTROL*>(d->slotControl(slot));
  ASSERT_NE(picture, nullptr);
  d->OADPOINT = QPoint(200, 40);
  // A text block is added so its disabled state during the drag can be checked.
  d->ADDRTEXTFIELD();
  const int block = d->GETOPENLAYOUTNO_() - 1;
  ASSERT_NE(d->slotControl(block), nullptr);
  // While files are dragged over the window its pictures take them; text stays disabled.
  QDragEnterEvent enter(onPicture, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(canvas(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_TRUE(picture->isEnabled());
  EXPECT_FALSE(d->slotControl(block)->isEnabled());
  // Leaving the window disables the pictures again, so the enter is sent a second time before the
  // drop.
  QDragLeaveEvent leave;
  QApplication::sendEvent(canvas(), &leave);
  EXPECT_FALSE(picture->isEnabled());
  QApplication::sendEvent(canvas(), &enter);
  QDropEvent drop(QPointF(onPicture), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(canvas(), &drop);

  EXPECT_EQ(QFileInfo(picture->FILENAME()).fileName(), "dropped.bmp");  // the first file only
  EXPECT_EQ(d->DOC.ALAYOUT[slot].descriptor.rotation(), 0);
  EXPECT_TRUE(d->DOC.LCHANGE);
  // After the drop the pictures are disabled once more.
  EXPECT_FALSE(picture->isEnabled());

  // Off every picture: nothing changes.
  d->DOC.LCHANGE = false;
  // A drop at a point with no picture under it is ignored.
  QDropEvent elsewhere(QPointF(at({400, 20})), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(canvas(), &elsewhere);
  EXPECT_FALSE(d->DOC.LCHANGE);
}

// "Change font" opens on the field's own font; OK without a change keeps its descriptor
// byte for byte, and a face picked in the list is stored under that name.
TEST_F(CanvasEditing, ChangeFontOnATurnedTextStartsOnItsFontAndKeepsWhatIsLeftAlone) {
  ASSERT_TRUE(d->perform("ADDDESC270"));
  d->OSELEDIT = d->slotControl(1);
  // The field goes to slot 1; its descriptor text before the dialog is kept to compare byte for
  // byte.
  const QByteArray start = d->DOC.ALAYOUT[1].descriptor.text().toLatin1();
  QString face, style;
  // The face and style boxes are read as the dialog opens, then OK is clicked with nothing
  // changed.
  asker.answerDialog([&](QDialog& dlg) {
    auto& f = dynamic_cast<canvas::NEWGETFONT&>(dlg);
    face = f.SINGLELINEEDIT1->text();
    style = f.SINGLELINEEDIT3->text();
    f.PUSHBUTTON2->click();
    return f.result();
  });
  ASSERT_TRUE(d->perform("NUMFONT"));
  EXPECT_EQ(face, "Arial");
  EXPECT_EQ(style, "Bold");
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.text().toLatin1(), start);

  asker.answerDialog([](QDialog& dlg) {
    auto& f = dynamic_cast<canvas::NEWGETFONT&>(dlg);
    // The first list entry starting with the face name is chosen; the dialog rewrites the
    // descriptor's first 51 characters and keeps the rest.
    f.LISTBOX1->setCurrentItem(f.LISTBOX1->findItems("Arial Narrow", Qt::MatchStartsWith).value(0));
    f.PUSHBUTTON2->click();
    return f.result();
  });
  ASSERT_TRUE(d->perform("NUMFONT"));
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.text().toLatin1(),
            "!  10700" "00" "Arial Narrow" + QByteArray(20, ' ') + "  0  0  0" + start.mid(51));
  auto* field = qobject_cast<canvas::TurnedTextControl*>(d->slotControl(1));
  ASSERT_NE(field, nullptr);
}

TEST_F(CanvasEditing, TurnedTextFieldsAreAddedEditedAndAligned) {
  // Every new turned field shares this leading font part; the tails differ in position and in the
  // character after the alignment, R for 270 and L for 90.
  const QString head = "10-1370000Arial" + QString(27, ' ') + "000000000";
  struct Case {
    std::optional<QPoint> point;
    const char* command;
    const char* tail;
  } cases[] = {
      {std::nullopt, "ADDDESC270", "00000001480005000050CRD00000D"},
      {QPoint(100, 50), "ADDDESC90", "00100000500005000050CLD00000D"},
      {QPoint(590, 190), "ADDDESC270", "00548001480005000050CRD00000D"},
      {QPoint(1, -5), "ADDDESC90", "00000000000005000050CLD00000D"},
  };
  int slot = 0;
  for (const Case& c : cases) {
    // With no point the field goes to x 0, y 148; points are clamped, so (590,190) gives 548,148
    // and (1,-5) gives 0,0, while (100,50) is kept as asked.
    d->OADPOINT = c.point;
    d->DOC.LCHANGE = false;
    ASSERT_TRUE(d->perform(c.command));
    // Slots fill in order from 1, one per command.
    ++slot;
    EXPECT_EQ(d->DOC.ALAYOUT[slot].descriptor.text(), head + c.tail) << c.command;
    EXPECT_EQ(d->DOC.ALAYOUT[slot].text, "TEXT");
    EXPECT_TRUE(d->DOC.LCHANGE);
  }
  // The second field, at (100,50), is the one pressed below at (120,70).
  auto* field = qobject_cast<canvas::DECONTROL*>(d->slotControl(2));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->CTEXT, "TEXT");

  // Text Mode: a left press on the field opens its editor.
  d->EDITFORM();
  d->DOC.LCHANGE = false;
  asker.answerDialog([](QDialog& dlg) {
    auto& e = dynamic_cast<canvas::EDITDESC1&>(dlg);
    EXPECT_EQ(e.windowTitle(), "Edit a rotatable text field");
    // Leading and trailing spaces are expected to be trimmed and the line break stored as CR LF.
    e.MULTILINEEDIT1->setPlainText("  Happy\nreading  ");
    e.PUSHBUTTON1->click();
    return e.result();
  });
  press({120, 70});
  EXPECT_EQ(d->OSELEDIT, field);
  EXPECT_EQ(d->DOC.ALAYOUT[2].text, "Happy\r\nreading");
  EXPECT_EQ(field->CTEXT, "Happy\r\nreading");
  EXPECT_TRUE(d->DOC.LCHANGE);

  // A right press opens its menu; its alignment items rewrite character 72.
  press({120, 70}, Qt::RightButton);
  ASSERT_NE(d->mouseEditing()->menu(), nullptr);
  EXPECT_EQ(d->mouseEditing()->menu()->className(), "DEMENU");
  d->mouseEditing()->menu()->close();
  // Right alignment changes only character 72; the rest matches the field added at (100,50).
  ASSERT_TRUE(d->perform("NUMBERRIGHT"));
  EXPECT_EQ(d->DOC.ALAYOUT[2].descriptor.at(72), 'R');
  EXPECT_EQ(field->CALIGN, "R");
  EXPECT_EQ(d->DOC.ALAYOUT[2].descriptor.text(), head + "00100000500005000050RLD00000D");

  // With every slot in use nothing is added.
  while (d->GETOPENLAYOUTNO_() != 0) d->perform("ADDDESC90");
  d->DOC.LCHANGE = false;
  d->perform("ADDDESC270");
  EXPECT_FALSE(d->DOC.LCHANGE);
}

// A new block's descriptor asks for centred text: what the user types is centred in the
// block, in its saved text and in a block filled from that text.
TEST_F(CanvasEditing, TextTypedIntoANewBlockFollowsItsStoredAlignment) {
  d->ADDRTEXTFIELD();
  // A new block's descriptor stores C at character 72.
  ASSERT_EQ(d->DOC.ALAYOUT[1].descriptor.at(72), 'C');
  auto* block = qobject_cast<richedit::RICHEDIT20*>(d->slotControl(1));
  ASSERT_NE(block, nullptr);
  d->EDITFORM();
  block->setFocus();
  QTest::keyClicks(block, "Centred");
  QTest::keyClick(block, Qt::Key_Return);
  QTest::keyClicks(block, "twice");
  EXPECT_EQ(block->toPlainText(), "Centred\ntwice");
  // VALUE returns RTF, in which the control word \qc marks a centred paragraph.
  const QString rtf = block->VALUE();
  EXPECT_TRUE(rtf.contains("\\qc")) << rtf.toStdString();
  // A separate block reads the RTF back, and every paragraph must come out centred.
  richedit::RICHEDIT20 reread(nullptr, 1);
  reread.setVALUE(rtf);
  for (QTextBlock b = reread.document()->begin(); b.isValid(); b = b.next())
    EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(CanvasEditing, TheFontDialogAndTheBlockColourChangeOnlyWhatTheUserChanged) {
  d->ADDRTEXTFIELD();
  auto* block = qobject_cast<richedit::RICHEDIT20*>(d->slotControl(1));
  ASSERT_NE(block, nullptr);
  d->EDITFORM();
  // The text starts bold italic 14 point with strike-out and subscript; the dialog changes only
  // the style, and only properties whose change flag is set are applied.
  block->setPlainText("Autumn");
  QTextCursor all = block->textCursor();
  all.select(QTextCursor::Document);
  QTextCharFormat start;
  start.setFontPointSize(14);
  start.setFontWeight(QFont::Bold);
  start.setFontItalic(true);
  start.setFontStrikeOut(true);
  start.setVerticalAlignment(QTextCharFormat::AlignSubScript);
  all.mergeCharFormat(start);
  block->setTextCursor(all);
  d->OSELEDIT = block;
  d->DOC.LCHANGE = false;

  asker.answerDialog([](QDialog& dlg) {
    auto& f = dynamic_cast<canvas::NEWGETFONT&>(dlg);
    // The dialog opens showing the selection's current style, size and strike-out.
    EXPECT_EQ(f.NSTYLE, canvas::NEWGETFONT::BoldItalic);
    EXPECT_EQ(f.NSIZE, 14);
    EXPECT_TRUE(f.LSTKO);
    f.NSTYLE = canvas::NEWGETFONT::Bold;  // the style alone is changed
    // LCSTYLE marks the style as changed, so only the style is applied.
    f.LCSTYLE = true;
    return 1;
  });
  ASSERT_TRUE(d->perform("SELECTFONT"));
  EXPECT_TRUE(d->DOC.LCHANGE);
  QTextCursor c = block->textCursor();
  c.setPosition(3);
  QTextCharFormat f = c.charFormat();
  EXPECT_EQ(f.fontWeight(), QFont::Bold);
  EXPECT_FALSE(f.fontItalic());
  EXPECT_EQ(f.fontPointSize(), 14);
  EXPECT_TRUE(f.fontStrikeOut());
  EXPECT_EQ(f.verticalAlignment(), QTextCharFormat::AlignSubScript);
  // The shell's bold and italic flags follow the new style.
  EXPECT_FALSE(shell->LITALIC);
  EXPECT_TRUE(shell->LBOLD);

  // A cancelled dialog changes nothing.
  d->DOC.LCHANGE = false;
  // Returning 0 rejects the dialog.
  asker.answerDialog([](QDialog&) { return 0; });
  d->perform("SELECTFONT");
  EXPECT_FALSE(d->DOC.LCHANGE);

  // Background colour into 43-51, and cleared again with the text kept.
  asker.answerFont(QFont(), QColor(255, 0, 7));
  ASSERT_TRUE(d->perform("BGCOLOR"));
  EXPECT_TRUE(d->DOC.LCHANGE);
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.mid(43, 9), "255  0  7");
  EXPECT_EQ(block->BACKGROUNDCOLOR(), QColor(255, 0, 7));
  d->DOC.LCHANGE = false;
  // Clearing blanks those characters and rebuilds the block's control, which keeps its text and
  // stays selected.
  ASSERT_TRUE(d->perform("BGCOLORCLEAR"));
  EXPECT_TRUE(d->DOC.LCHANGE);
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.mid(43, 9), QByteArray(9, ' '));
  auto* rebuilt = qobject_cast<richedit::RICHEDIT20*>(d->slotControl(1));
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_FALSE(rebuilt->BACKGROUNDCOLOR().isValid());
  EXPECT_EQ(rebuilt->toPlainText(), "Autumn");
  EXPECT_EQ(d->OSELEDIT, rebuilt);
}

TEST_F(CanvasEditing, PicturesTurnAndStretchAndTheStackingOrderFollowsTheMenu) {
  // Five pictures at x 10, 110, 210, 310 and 410 fill slots 1 to 5; sending slot 2 to the back
  // puts it after slot 5, the last one used, and leaves slot 6 blank, read as -1.
  for (int i = 0; i < 5; ++i) addPicture(10 + 100 * i, 10);
  d->OSELEDIT = d->slotControl(2);
  ASSERT_TRUE(d->perform("MOVETOBACK"));
  std::vector<int> xs;
  for (int n = 1; n <= 6; ++n) xs.push_back(d->DOC.ALAYOUT[n].descriptor.isBlank() ? -1 : d->DOC.ALAYOUT[n].descriptor.x());
  EXPECT_EQ(xs, (std::vector<int>{10, 210, 310, 410, 110, -1}));

  // Characters 77 to 79 hold the angle; once blanked, IMAGEROTATE steps it through 090, 180, 270
  // and back to 000.
  d->DOC.ALAYOUT[1].descriptor.put(77, 3, "   ");
  d->OSELEDIT = d->slotControl(1);
  const char* angles[] = {"090", "180", "270", "000"};
  for (const char* angle : angles) {
    d->DOC.LCHANGE = false;
    ASSERT_TRUE(d->perform("IMAGEROTATE"));
    EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.mid(77, 3), angle);
    EXPECT_TRUE(d->DOC.LCHANGE);
  }
  // Character 73 holds the fit: blank becomes B with fitting on, then B becomes S with it off.
  d->DOC.ALAYOUT[1].descriptor.set(73, ' ');
  ASSERT_TRUE(d->perform("IMAGESTRETCH"));
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.at(73), 'B');
  EXPECT_TRUE(qobject_cast<imaging::ACONTROL*>(d->slotControl(1))->IMAGEFIT());
  ASSERT_TRUE(d->perform("IMAGESTRETCH"));
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.at(73), 'S');
  EXPECT_FALSE(qobject_cast<imaging::ACONTROL*>(d->slotControl(1))->IMAGEFIT());

  // Not a picture: left alone.
  d->ADDRTEXTFIELD();
  // The block added after the five pictures takes slot 6; rotate and stretch must leave its
  // descriptor equal and the flag false.
  d->OSELEDIT = d->slotControl(6);
  const layouts::Descriptor before = d->DOC.ALAYOUT[6].descriptor;
  d->DOC.LCHANGE = false;
  d->perform("IMAGEROTATE");
  d->perform("IMAGESTRETCH");
  EXPECT_FALSE(d->DOC.LCHANGE);
  EXPECT_TRUE(d->DOC.ALAYOUT[6].descriptor == before);
}

TEST_F(CanvasEditing, PressingAFramePictureBringsItToTheFrontAndFramesIt) {
  addPicture(10, 10);
  addPicture(200, 10);
  // OST at 72 makes slot 2 a frame picture; after the reload its control is a TCONTROL.
  d->DOC.ALAYOUT[2].descriptor.put(72, 3, "OST");
  d->RELOAD_();
  ASSERT_NE(qobject_cast<canvas::TCONTROL*>(d->slotControl(2)), nullptr);
  // Pressing it brings it to slot 1 at x 200, still a frame, selected, with the two-pixel frame
  // around its 50-square box.
  press({220, 30});
  release({220, 30});
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.x(), 200);
  EXPECT_NE(qobject_cast<canvas::TCONTROL*>(d->slotControl(1)), nullptr);
  EXPECT_EQ(d->OSELEDIT, d->slotControl(1));
  ASSERT_TRUE(d->ORECT());
  EXPECT_EQ(d->frame().toCanvas(*d->ORECT()), QRect(198, 8, 54, 54));
}


TEST_F(CanvasEditing, HelpOpensTheManualAtTheSectionOfTheCurrentMode) {
  // The manual is copied into the data folder so the help viewer can open it.
  ASSERT_TRUE(QFile::copy(testpaths::build("/data/sc_manual.pdf"), files::inDataFolder("sc_manual.pdf")));
  const struct {
    int mode;
    const char* heading;
  } cases[] = {{SelectMode, "Select Mode"}, {TextMode, "Text Mode"}, {BackgroundMode, "Background Mode"},
               {PreviewMode, "Preview Mode"}};
  for (const auto& c : cases) {
    // Each mode opens the manual at its own heading under the bookmark chapter, with that heading
    // on the page shown and at its top.
    d->NMODE = c.mode;
    ASSERT_TRUE(d->perform("QUICKHELP"));
    const testutil::HelpShown shown = testutil::helpShown();
    ASSERT_GE(shown.path.size(), 3) << c.mode;
    EXPECT_EQ(shown.path[1], "Designing a bookmark");
    EXPECT_EQ(shown.path.last(), c.heading);
    EXPECT_TRUE(shown.headingOnPage) << c.mode << " page " << shown.page;
    EXPECT_TRUE(shown.headingAtTop()) << c.mode << " at " << shown.headingAt;
  }
  // '?' (as the status bar says) and F1 in the window open the section of its mode.
  shell->show();
  auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget());
  ASSERT_NE(sub, nullptr);
  const std::pair<int, const char*> keys[] = {{Qt::Key_Question, "Text Mode"}, {Qt::Key_F1, "Background Mode"}};
  for (const auto& [key, heading] : keys) {
    // Help from the previous step is closed so the keyboard can return to the shell.
    testutil::closeHelp();
    // The shell has the keyboard back from the manual window; with no object selected the
    // focus rests on the window's frame.
    shell->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.data()));
    sub->setFocus();
    // The mode is set for each key, so each key is shown to follow the current mode.
    d->NMODE = key == Qt::Key_F1 ? BackgroundMode : TextMode;
    // The key as the keyboard map reports it: '?' whatever shift made it.
    if (key == Qt::Key_Question) QTest::keyClick(QApplication::focusWidget(), '?');
    else QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    const testutil::HelpShown shown = testutil::helpShown();
    ASSERT_FALSE(shown.path.isEmpty()) << heading;
    EXPECT_EQ(shown.path.last(), heading);
    EXPECT_TRUE(shown.headingAtTop()) << heading << " at " << shown.headingAt;
  }
  // The shell's quick-help command reaches the designer activated last.
  testutil::closeHelp();
  d->NMODE = TextMode;
  shell->OACTIVE = d;
  // The shell's command goes to OACTIVE, so the manual opens at Text Mode.
  ASSERT_TRUE(shell->perform("OPENQUICKHELP"));
  ASSERT_FALSE(testutil::helpShown().path.isEmpty());
  EXPECT_EQ(testutil::helpShown().path.last(), "Text Mode");
  testutil::closeHelp();
}

TEST_F(CanvasEditing, ANewObjectStandsWhollyOnTheCanvas) {
  // NENDX and NTOPY give the canvas width and height used as clamp limits.
  const int w = d->NENDX(), h = d->NTOPY();
  struct Case {
    QRect asked;
    QRect placed;
  } cases[] = {
      {{w - 40, 20, 76, 76}, {w - 76, 20, 76, 76}},         // past the right edge
      {{-30, h - 10, 76, 76}, {0, h - 76, 76, 76}},          // past the left and the far edge
      {{10, 10, w + 100, 40}, {0, 10, w, 40}},              // wider than the canvas
      {{50, 30, 76, 76}, {50, 30, 76, 76}},                  // inside: as asked
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh text block given the asked rectangle; ADDOBJECT shifts it onto
    // the canvas, keeping its size unless it is wider than the canvas, when the width becomes w.
    layouts::Descriptor block = layouts::Descriptor::newTextBlock(0, 0);
    block.setGeometry(c.asked.x(), c.asked.y(), c.asked.width(), c.asked.height());
    ASSERT_NE(d->ADDOBJECT(block), nullptr);
    const layouts::Descriptor& added = d->DOC.ALAYOUT[d->GETOPENLAYOUTNO_() - 1].descriptor;
    EXPECT_EQ(added.geometry(), c.placed) << c.asked.x() << "," << c.asked.y();
  }
}

TEST_F(CanvasEditing, AddingAFramePictureMakesAFrameOverTheBackground) {
  d->OADPOINT = QPoint(100, 120);
  d->DOC.LCHANGE = false;
  // ADDTIMAGE must be a command the designer answers before it is performed; the frame picture
  // lands at OADPOINT's x.
  ASSERT_TRUE(d->answers("ADDTIMAGE"));
  ASSERT_TRUE(d->perform("ADDTIMAGE"));
  const int slot = d->GETOPENLAYOUTNO_() - 1;
  ASSERT_GE(slot, 1);
  const layouts::Descriptor& desc = d->DOC.ALAYOUT[slot].descriptor;
  EXPECT_EQ(desc.mid(72, 9), QByteArray("OST     I"));
  EXPECT_EQ(desc.mid(62, 10), QByteArray("0005000050"));
  EXPECT_EQ(desc.x(), 100);
  EXPECT_TRUE(d->DOC.LCHANGE);
  auto* frame = qobject_cast<canvas::TCONTROL*>(d->slotControl(slot));
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->isHidden());
  // Loaded again, the slot is still a frame picture.
  d->RELOAD_();
  EXPECT_NE(qobject_cast<canvas::TCONTROL*>(d->slotControl(slot)), nullptr);
}

TEST_F(CanvasEditing, TheOpeningMakesTheImageMenuAndAnIdleScanner) {
  ASSERT_FALSE(d->OIMENU.isNull());
  EXPECT_EQ(d->OIMENU->className(), "IMENU");
  // The scanner object exists from the start but stays in its pre-session state.
  ASSERT_NE(d->OTWAIN(), nullptr);
  // No scanner library has been looked for yet.
  EXPECT_EQ(d->OTWAIN()->STATE(), imaging::ZELTWAIN::PRE_SESSION);
}

TEST_F(CanvasEditing, TheFontDialogOfABlockIsAskedForByName) {
  d->ADDRTEXTFIELD();
  auto* block = qobject_cast<richedit::RICHEDIT20*>(d->slotControl(1));
  ASSERT_NE(block, nullptr);
  d->EDITFORM();
  block->setPlainText("Winter");
  block->selectAll();
  d->OSELEDIT = block;
  ASSERT_TRUE(d->answers("RTFSELECTFONT"));
  asker.answerDialog([](QDialog& dlg) {
    auto& f = dynamic_cast<canvas::NEWGETFONT&>(dlg);
    // Both the change flag and the value are set, so underline is applied.
    f.LCULIN = true;
    f.LULIN = true;
    return 1;
  });
  ASSERT_TRUE(d->perform("RTFSELECTFONT"));
  QTextCursor c = block->textCursor();
  c.setPosition(2);
  EXPECT_TRUE(c.charFormat().fontUnderline());
  // Anything but a block asks nothing.
  const size_t asked = asker.asked.size();
  // Given the canvas widget instead of a block, RTFSELECTFONT returns without raising any dialog.
  d->RTFSELECTFONT(d->canvasWidget());
  EXPECT_EQ(asker.asked.size(), asked);
}

// A slow scan cancelled from its progress dialog leaves the selected picture, its file
// and the layout as they were, and asks nothing.
TEST_F(CanvasEditing, ACancelledScanLeavesThePictureAsItWas) {
  // The read delay slows the test scanner, so the progress dialog shows a value above 0 before the
  // scan ends.
  testutil::writeSaneConfig("test\n", "resolution 300.0\nread-delay true\nread-delay-duration 200000\n");
  const int slot = addPicture(40, 100);
  auto* picture = qobject_cast<imaging::ACONTROL*>(d->slotControl(slot));
  ASSERT_NE(picture, nullptr);
  QImage green(6, 6, QImage::Format_RGB32);
  green.fill(Qt::green);
  ASSERT_TRUE(green.save(dir.filePath("green.bmp"), "BMP"));
  // The picture starts on a 6 x 6 green file, so an unchanged image keeps width 6.
  ASSERT_TRUE(picture->FILENAME(dir.filePath("green.bmp")));
  const QString file = picture->FILENAME();
  const QImage shown = picture->IMAGE().HANDLE();
  ASSERT_EQ(shown.width(), 6);
  d->OSELEDIT = picture;
  d->DOC.LCHANGE = false;
  asker.answerDialog([](QDialog&) { return 1; });  // the scan settings: Scan
  bool cancelled = false;
  QTimer watch;
  // Every 20 ms the timer looks for a visible progress dialog with some progress and clicks its
  // button; cancelled prevents a second click.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible() && p->value() > 0 && !cancelled) {
        cancelled = true;
        QTest::mouseClick(p->findChild<QPushButton*>(), Qt::LeftButton);
      }
  });
  watch.start(20);
  const size_t before = asker.asked.size();
  // perform still returns true for a cancelled scan.
  ASSERT_TRUE(d->perform("SCANNEW"));
  EXPECT_TRUE(cancelled);
  // Nothing was offered for saving: only the scan settings were asked, before and after.
  for (size_t i = before; i < asker.asked.size(); ++i) EXPECT_EQ(asker.asked[i].kind, "dialog");
  EXPECT_EQ(picture->FILENAME(), file);
  EXPECT_EQ(picture->IMAGE().HANDLE(), shown);
  EXPECT_FALSE(d->DOC.LCHANGE);
}

#include "editing_test.moc"

namespace {

// Every edit goes through the layout document; the object of the slot it reports shows it
// from there, with nothing set on the control by hand.
TEST_F(CanvasEditing, AnEditOfTheDocumentShowsInTheObjectOfItsSlot) {
  // A turned field, a block, a picture and a frame picture are added; they fill slots 1 and 2, the
  // picture's slot, and the slot after it.
  d->OADPOINT = QPoint(20, 20);
  ASSERT_TRUE(d->perform("ADDDESC270"));
  d->ADDRTEXTFIELD();
  const int picture = addPicture(300, 20);
  ASSERT_TRUE(d->perform("ADDTIMAGE"));
  const int text = 1, block = 2, frame = picture + 1;
  auto* field = qobject_cast<canvas::DECONTROL*>(d->slotControl(text));
  auto* rich = qobject_cast<richedit::RICHEDIT20*>(d->slotControl(block));
  auto* image = qobject_cast<imaging::ACONTROL*>(d->slotControl(picture));
  auto* framed = qobject_cast<canvas::TCONTROL*>(d->slotControl(frame));
  ASSERT_TRUE(field && rich && image && framed);
  // A font spec parsed from descriptor text; the font case also expects the 270 field's rotation
  // to stay R.
  const layouts::FontSpec times = layouts::FontSpec::fromText("!  7270000Times New Roman");

  struct Case {
    const char* what;
    std::function<bool()> edit;
    std::function<bool()> shown;
  };
  const std::vector<Case> cases = {
      {"text", [&] { return d->DOC.SETTEXT(text, "Read on"); }, [&] { return field->CTEXT == "Read on"; }},
      {"alignment", [&] { return d->DOC.EDIT(text, layouts::Edit::NumberRight); },
       [&] { return field->CALIGN == "R"; }},
      {"font", [&] { return d->DOC.EDIT(text, layouts::Edit::NumFont, times); },
       [&] { return field->CFNT.text() == times.text() && field->CROT == "R"; }},
      {"background colour", [&] { return d->DOC.EDIT(block, layouts::Edit::BgColor, {}, QColor(255, 255, 0)); },
       [&] { return rich->BACKGROUNDCOLOR() == QColor(255, 255, 0); }},
      {"picture fit", [&] { return d->DOC.EDIT(picture, layouts::Edit::ImageStretch); },
       [&] { return !image->IMAGEFIT(); }},
      {"frame picture turn", [&] { return d->DOC.EDIT(frame, layouts::Edit::ImageRotate); },
       [&] { return framed->ROTATION() == 90; }},
  };
  // Each edit goes through DOC only; the check reads the slot's control to show it was updated
  // without anything set on it by hand.
  for (const Case& c : cases) {
    d->DOC.LCHANGE = false;
    EXPECT_TRUE(c.edit()) << c.what;
    EXPECT_TRUE(d->DOC.LCHANGE) << c.what;
    EXPECT_TRUE(c.shown()) << c.what;
  }
}

// The selection is a slot: a move to the front leaves it on the control that moved with that
// slot, and a delete takes it away with its object.
TEST_F(CanvasEditing, TheSelectionIsASlotThatRebuildsAndDeletesKeepTrueTo) {
  // Pictures at x 10 and 100; the press at (120,30) selects slot 2.
  addPicture(10, 10);
  addPicture(100, 10);
  press({120, 30});
  release({120, 30});
  ASSERT_EQ(d->DOC.NSELEDIT, 2);
  // QPointer tracks the widget, so the check can show the selection is the same object and not a
  // rebuilt one.
  QPointer<QWidget> before = d->OSELEDIT.data();
  ASSERT_TRUE(d->perform("MOVETOFRONT"));
  EXPECT_EQ(d->DOC.NSELEDIT, 1);
  EXPECT_EQ(d->OSELEDIT, d->slotControl(1));
  EXPECT_EQ(d->OSELEDIT.data(), before.data());
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.x(), 100);
  EXPECT_FALSE(d->ORECT());  // the moved control is not framed until it is pressed again
  // Deleting clears the slot number and the pointer, and the remaining picture at x 10 moves up
  // into slot 1.
  ASSERT_TRUE(d->perform("DELETEOBJECT"));
  EXPECT_EQ(d->DOC.NSELEDIT, 0);
  EXPECT_TRUE(d->OSELEDIT.isNull());
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.x(), 10);
}

}  // namespace
