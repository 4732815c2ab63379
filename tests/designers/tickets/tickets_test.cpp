// The ticket designer through the shell: its kinds and menu items, the stub guides, the
// page numberer's grid and inch positions, number fields, saving and reloading.

#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <cstring>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>

#include "ticketshell.h"

#include "canvas/contextmenu.h"
#include "designers/common/canvasmouse.h"
#include "designers/common/designerscan.h"
#include "canvas/editdialogs.h"
#include "canvas/newgetfont.h"
#include "canvas/decontrol.h"
#include "canvas/editdesc1.h"
#include "render/layoutrender.h"
#include "designers/common/rebuildcheck.h"
#include "designers/tickets/numberobject.h"
#include "designers/tickets/print/numberdraw.h"
#include "designers/tickets/print/ticketcopies.h"
#include "gui/statusbar.h"
#include "imaging/acontrol.h"
#include "richedit/richedit20.h"
#include "shell/mytoolbar.h"
#include "twain/globalmem.h"

using namespace designers;
using layouts::Descriptor;

namespace {

class Tickets : public TicketShell {
 protected:
  QWidget* canvas() const { return d->canvasWidget(); }
  QPoint at(QPoint canvasPoint) const { return d->frame().toWidget(canvasPoint); }
  void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(canvas(), b, {}, at(p)); }
  void release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(canvas(), b, {}, at(p)); }
  void dragTo(QPoint p) {
    QMouseEvent e(QEvent::MouseMove, at(p), canvas()->mapToGlobal(at(p)), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(canvas(), &e);
  }
  // A right press at `p` and the menu it opened (none: nullptr).
  canvas::ContextMenu* rightPress(QPoint p) {
    press(p, Qt::RightButton);
    release(p, Qt::RightButton);
    return d->mouseEditing()->menu();
  }
  QString status() const { return shell->STATUSBAR_()->currentMessage(); }
  QImage shot() const { return canvas()->grab().toImage(); }

  TICKETS* d = nullptr;
};

}  // namespace

TEST_F(Tickets, EachKindDisablesItsOwnSelectionItemAndClosingReopensItsOwnKind) {
  EXPECT_TRUE(shell->MENU()->item(kRaffleItem)->isEnabled());
  EXPECT_TRUE(shell->MENU()->item(kPageItem)->isEnabled());

  // The raffle item proposes "T881"; New takes it as it is.
  asker.answerDialog([](QDialog& q) {
    auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(q);
    EXPECT_EQ(s.windowTitle(), "Select a layout");
    EXPECT_EQ(s.CFOR, "T881");
    s.PUSHBUTTON5->click();
    return s.result();
  });
  shell->MENU()->item(kRaffleItem)->trigger();
  settle();
  d = newest();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->CFORMAT, "T881");
  EXPECT_FALSE(shell->MENU()->item(kRaffleItem)->isEnabled());
  EXPECT_TRUE(shell->MENU()->item(kPageItem)->isEnabled());
  EXPECT_EQ(d->windowTitle(), "Ticket Raffle tickets 5.5 x 2.125 in, 8 a sheet  -  ");

  TICKETS* page = open(kPageItem, "T001");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->CFORMAT, "T001");
  EXPECT_FALSE(shell->MENU()->item(kPageItem)->isEnabled());
  EXPECT_EQ(page->windowTitle(), "Page Numberer Numbered page 8.5 x 11 in  -  ");

  // Closing the page numberer, opened after the raffle tickets, asks again for a
  // numbered page - never for the raffle tickets' forms.
  QString reopenedWith;
  asker.answerDialog([&reopenedWith](QDialog& q) {
    auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(q);
    reopenedWith = s.CFOR;
    s.PUSHBUTTON4->click();  // Cancel: no new window
    return s.result();
  });
  closeAndSettle(page);
  settle();
  EXPECT_EQ(reopenedWith, "T001");
  EXPECT_TRUE(shell->MENU()->item(kPageItem)->isEnabled());
  EXPECT_FALSE(shell->MENU()->item(kRaffleItem)->isEnabled());
}

TEST_F(Tickets, TheTallSheetFormTouchesNoItemAndKeepsItsCaption) {
  d = open(kRaffleItem, "T808");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->CFORMAT, "T808");
  EXPECT_TRUE(shell->MENU()->item(kRaffleItem)->isEnabled());
  EXPECT_EQ(d->windowTitle(), "Ticket - ");
  EXPECT_FALSE(d->stubGuides().OLO);
}

TEST_F(Tickets, AnItemStaysUsableWhenTheChosenFormCannotBeLoaded) {
  // The form goes away between the choice and the loading.
  asker.answerDialog([this](QDialog& q) {
    auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(q);
    s.PUSHBUTTON5->click();
    db::Table t;
    EXPECT_TRUE(t.open(dir.filePath("formats.dbf"), true));
    EXPECT_TRUE(t.goTop());
    while (!t.eof() && t.get("FOID").toString().trimmed() != "T881") t.skip(1);
    EXPECT_TRUE(t.rlock() && t.deleteRecord() && t.commit());
    t.close();
    return s.result();
  });
  shell->MENU()->item(kRaffleItem)->trigger();
  settle();
  d = newest();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->CFORMAT, "");
  EXPECT_FALSE(shell->MENU()->item(kRaffleItem)->isEnabled());
  closeAndSettle(d);
  EXPECT_TRUE(shell->MENU()->item(kRaffleItem)->isEnabled());
}

TEST_F(Tickets, TheStubLineFollowsTheStubSideWhichIsSavedWithTheLayout) {
  d = open(kRaffleItem, "T881");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->NENDX(), 528);
  EXPECT_EQ(d->stubSide(), "L");
  EXPECT_EQ(d->stubGuides().OLO, QLine(180, 0, 180, 204));

  // "Re&verse stub" from the empty canvas's menu.
  canvas::ContextMenu* menu = rightPress({300, 100});
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isItemEnabled(24589));
  EXPECT_TRUE(menu->choose(24589));
  EXPECT_EQ(d->stubSide(), "R");
  EXPECT_EQ(d->stubGuides().OLO, QLine(348, 0, 348, 204));
  EXPECT_TRUE(d->DOC.LCHANGE);
  // The dotted line is on the canvas: the pixel on it is dark, the one beside it white.
  const QImage img = shot();
  bool dark = false;
  for (int y = 20; y < 60; ++y) dark = dark || qGray(img.pixel(348, y)) < 128;
  EXPECT_TRUE(dark);
  EXPECT_GT(qGray(img.pixel(352, 40)), 200);

  saveAs("Stub");
  EXPECT_TRUE(d->SAVE());
  db::Table t;
  ASSERT_TRUE(t.open(dir.filePath("layout.dbf"), true, true));
  ASSERT_TRUE(t.goTop());
  EXPECT_EQ(t.get("XTRA").toString().trimmed(), "R");
  t.close();

  // Reopened, the line stands on the right again.
  asker.cancel();  // the selection the closing brings back
  closeAndSettle(d);
  d = open(kRaffleItem, "T881", "Stub");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->stubSide(), "R");
  EXPECT_EQ(d->stubGuides().OLO, QLine(348, 0, 348, 204));
}

TEST_F(Tickets, ThePageNumbererPaintsItsInchGridAndAFormWithoutCopyWidthNothing) {
  d = open(kPageItem, "T001");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(canvas()->size(), QSize(612, 792));
  const QColor grid(242, 242, 242), numbers(222, 222, 222);
  QImage img = shot();
  // Horizontal lines at y = 72 ... 720 (canvas, from the bottom), vertical at x = 72 ... 576.
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(img.pixelColor(300, 792 - 72 * k), grid) << "row " << k;
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(img.pixelColor(72 * k, 400), grid) << "column " << k;
  EXPECT_EQ(img.pixelColor(300, 792 - 72 * 3 - 5), QColor(Qt::white));
  // The 18-pixel band along every edge.
  for (QPoint p : {QPoint(0, 400), QPoint(17, 400), QPoint(611, 400), QPoint(300, 0), QPoint(300, 791)})
    EXPECT_EQ(img.pixelColor(p), grid) << p.x() << "," << p.y();
  EXPECT_EQ(img.pixelColor(19, 400), QColor(Qt::white));
  // The numbers: "1" right of the first vertical line in the bottom band, "10" at the left.
  auto hasNumberPixels = [&](QRect r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (img.pixelColor(x, y) == numbers) return true;
    return false;
  };
  EXPECT_TRUE(hasNumberPixels(QRect(75, 774, 10, 17)));
  EXPECT_TRUE(hasNumberPixels(QRect(21, 69, 16, 17)));
  EXPECT_FALSE(hasNumberPixels(QRect(40, 200, 20, 20)));

  // A copy width of 0: not a pixel painted.
  d->DOC.APRINTS[25] = 0;
  canvas()->repaint();
  img = shot();
  for (QPoint p : {QPoint(300, 720), QPoint(72, 400), QPoint(5, 400), QPoint(78, 780)})
    EXPECT_EQ(img.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();
}

namespace {
// A stretched background picture of one colour in slot 42 of `d`'s layout.
void putBackground(TICKETS* d, const QString& picture) {
  Descriptor background = Descriptor::newBackground(d->NENDX(), d->NTOPY());
  background.set(73, 'S');
  d->DOC.ALAYOUT[42].descriptor = background;
  d->DOC.ALAYOUT[42].text = picture;
  d->RELOAD_();
}
}  // namespace

TEST_F(Tickets, SelectModeLeavesTheBackgroundPictureUnpainted) {
  d = open(kRaffleItem, "T881");
  ASSERT_NE(d, nullptr);
  QImage pic(20, 20, QImage::Format_RGB32);
  pic.fill(Qt::blue);
  ASSERT_TRUE(pic.save(dir.filePath("blue.bmp"), "BMP"));
  putBackground(d, dir.filePath("blue.bmp"));
  ASSERT_NE(d->slotControl(42), nullptr);
  const QPoint middle(264, 102);

  // Preview and Text Mode paint the background picture over the canvas.
  d->FORMVIEW();
  EXPECT_EQ(shot().pixelColor(middle), QColor(Qt::blue));
  d->perform(d->modes().at(TextMode).method);
  EXPECT_EQ(shot().pixelColor(middle), QColor(Qt::blue));

  // Select Mode hides the picture's control and paints no picture in its place.
  d->EDITLAYOUT();
  EXPECT_TRUE(d->slotControl(42)->isHidden());
  const QImage img = shot();
  int blue = 0;
  for (int y = 0; y < img.height(); y += 4)
    for (int x = 0; x < img.width(); x += 4) blue += img.pixelColor(x, y) == QColor(Qt::blue);
  EXPECT_EQ(blue, 0);
  EXPECT_EQ(img.pixelColor(middle), QColor(Qt::white));
}

TEST_F(Tickets, WithoutACopyWidthNoObjectNorFrameIsPainted) {
  d = open(kRaffleItem, "T881");
  ASSERT_NE(d, nullptr);
  QImage pic(20, 20, QImage::Format_RGB32);
  pic.fill(Qt::blue);
  ASSERT_TRUE(pic.save(dir.filePath("blue.bmp"), "BMP"));
  putBackground(d, dir.filePath("blue.bmp"));
  d->OADPOINT = QPoint(300, 100);
  d->ADDNUMBERFIELD();
  const auto nonWhite = [this] {
    const QImage img = shot();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) != QColor(Qt::white);
    return n;
  };

  struct Case {
    const char* form;  // how the copy width is missing
    QVariant width;
  };
  for (const Case& c : {Case{"zero", 0}, Case{"empty", QVariant()}, Case{"text", QString("  ")}}) {
    d->DOC.APRINTS[25] = 5.5;
    // Preview Mode paints the picture and the number sample; Background Mode the frame.
    d->FORMVIEW();
    ASSERT_GT(nonWhite(), 1000) << c.form;
    d->DOC.APRINTS[25] = c.width;
    canvas()->repaint();
    EXPECT_EQ(nonWhite(), 0) << c.form << " in Preview Mode";

    d->DOC.APRINTS[25] = 5.5;
    ASSERT_TRUE(d->EDITBACK());
    ASSERT_TRUE(d->ORECT().has_value());
    d->DOC.APRINTS[25] = c.width;
    canvas()->repaint();
    // Only the live child controls of the mode remain; the canvas draws nothing.
    const QImage img = shot();
    EXPECT_EQ(img.pixelColor(d->ORECT()->topLeft()), QColor(Qt::white)) << c.form;
    EXPECT_EQ(img.pixelColor(0, 100), QColor(Qt::white)) << c.form;
    EXPECT_EQ(img.pixelColor(180, 20), QColor(Qt::white)) << c.form;  // the stub line, above the picture
  }
  d->DOC.APRINTS[25] = 5.5;
}

TEST_F(Tickets, SavingLeavesTheRecentSelectionsDisabled) {
  // A raffle ticket layout saved and its window closed: its recent item is usable.
  d = open(kRaffleItem, "T881");
  ASSERT_NE(d, nullptr);
  saveAs("First");
  shell->MENU()->item(13115)->trigger();  // Save changes
  settle();
  ASSERT_EQ(d->DOC.CLAYOUT.trimmed(), "First");
  asker.cancel();  // the selection the closing brings back
  closeAndSettle(d);
  shell->GETLAST5();
  ASSERT_TRUE(shell->MENU()->isItemEnabled(13001));

  // Saving on the page numberer leaves every recent item disabled, the raffle one too.
  d = open(kPageItem, "T001");
  ASSERT_NE(d, nullptr);
  saveAs("Second");
  shell->MENU()->item(13115)->trigger();
  settle();
  ASSERT_EQ(d->DOC.CLAYOUT.trimmed(), "Second");
  ASSERT_NE(shell->MENU()->item(13002), nullptr);
  for (int id : {13001, 13002}) EXPECT_FALSE(shell->MENU()->isItemEnabled(id)) << id;
  EXPECT_TRUE(shell->MENU()->isItemEnabled(13115));  // the designer's own commands stay usable
}

TEST_F(Tickets, ANumberFieldIsAddedFromTheCanvasMenuAndChangedFromItsTextModeMenu) {
  d = open(kPageItem, "T001");
  ASSERT_NE(d, nullptr);
  canvas::ContextMenu* menu = rightPress({590, 300});
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->className(), "DAMENU");
  for (int id : {24586, 24587, 24588}) EXPECT_TRUE(menu->isItemEnabled(id)) << id;
  EXPECT_FALSE(menu->isItemEnabled(24589));  // no stub on a numbered page
  EXPECT_FALSE(menu->isItemEnabled(24590));
  EXPECT_FALSE(menu->isItemEnabled(24591));
  ASSERT_TRUE(menu->choose(24586));
  // Pulled in from the right edge: 612 - 52.
  const QByteArray want = QByteArray("10-1370000Arial") + QByteArray(27, ' ') + "000000000" + "00560" + "00300" +
                          "0005000050" + "CCA" + "00000" + "N";
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.bytes(), want);
  auto* field = qobject_cast<TNCONTROL*>(d->slotControl(1));
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->isVisible());
  EXPECT_FALSE(field->isEnabled());
  EXPECT_TRUE(d->ISRAFFLE_());

  // In Text Mode its own menu; on the page numberer random numbering, not Roman figures.
  d->EDITFORM();
  menu = rightPress({580, 320});
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->className(), "NMENU");
  EXPECT_EQ(menu->popupId(), 24522);
  EXPECT_EQ(menu->ids(), (QList<int>{24523, 24524, 24525, 24526, 24527, 24528}));
  EXPECT_FALSE(menu->isItemEnabled(24524));
  EXPECT_TRUE(menu->isItemEnabled(24525));
  ASSERT_TRUE(menu->choose(24525));
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.at(75), 'R');
  EXPECT_TRUE(field->LRAND);
  menu = rightPress({580, 320});
  ASSERT_TRUE(menu && menu->choose(24526));  // left align
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.at(72), 'L');

  // "Change font" opens on the field's Arial bold 10; OK without a change keeps every byte.
  const QByteArray before = d->DOC.ALAYOUT[1].descriptor.bytes();
  QString face, size, style;
  asker.answerDialog([&](QDialog& dlg) {
    auto& f = dynamic_cast<canvas::NEWGETFONT&>(dlg);
    face = f.SINGLELINEEDIT1->text();
    size = f.SINGLELINEEDIT2->text();
    style = f.SINGLELINEEDIT3->text();
    f.PUSHBUTTON2->click();
    return f.result();
  });
  menu = rightPress({580, 320});
  ASSERT_TRUE(menu && menu->choose(24523));
  EXPECT_EQ(face, "Arial");
  EXPECT_EQ(size, "10");
  EXPECT_EQ(style, "Bold");
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.bytes(), before);

  // Preview Mode paints the sample where the field was.
  d->FORMVIEW();
  EXPECT_FALSE(field->isVisible());
  const QImage img = shot();
  int ink = 0;
  for (int y = 792 - 350; y < 792 - 300; ++y)
    for (int x = 560; x < 610; ++x) ink += qGray(img.pixel(x, y)) < 128;
  EXPECT_GT(ink, 20);
}

TEST_F(Tickets, OnRaffleTicketsTheNumberMenuSwitchesRomanFigures) {
  d = open(kRaffleItem, "T881");
  ASSERT_NE(d, nullptr);
  canvas::ContextMenu* menu = rightPress({100, 100});
  ASSERT_TRUE(menu && menu->choose(24587));  // turned right
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.mid(72, 3), "CRA");
  d->EDITFORM();
  menu = rightPress({110, 110});
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isItemEnabled(24524));
  EXPECT_FALSE(menu->isItemEnabled(24525));
  ASSERT_TRUE(menu->choose(24524));
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.at(74), 'R');
  menu = rightPress({110, 110});
  ASSERT_TRUE(menu && menu->choose(24524));
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.at(74), 'A');
  // In Select Mode the framed field offers delete, back and front.
  d->EDITLAYOUT();
  press({110, 110});
  release({110, 110});
  menu = rightPress({110, 110});
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->className(), "ODMENU");
}

TEST_F(Tickets, OnThePageNumbererPositionsReadInInchesOfThePage) {
  d = open(kPageItem, "T001");
  ASSERT_NE(d, nullptr);
  Descriptor image = Descriptor::newImage(72, 638);
  image.setGeometry(72, 638, 72, 36);
  ASSERT_NE(d->ADDOBJECT(image), nullptr);
  d->EDITLAYOUT();
  press({100, 650});
  dragTo({100, 660});
  EXPECT_EQ(status(), "Position: 1.000 , 2.000  Size: 1.000 , 0.500");
  release({100, 660});
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.y(), 648);
}

TEST_F(Tickets, ALayoutOfEveryObjectKindComesBackAsSavedAndDeletingCompactsTheSlots) {
  d = open(kRaffleItem, "T881");
  ASSERT_NE(d, nullptr);
  QImage pic(20, 20, QImage::Format_RGB32);
  pic.fill(Qt::blue);
  const QString picture = dir.filePath("blue.bmp");
  ASSERT_TRUE(pic.save(picture, "BMP"));

  d->OADPOINT = QPoint(300, 100);
  d->ADDNUMBERFIELD();
  d->perform("ADDDESC270");
  d->ADDRTEXTFIELD();
  ASSERT_TRUE(d->ADDIMAGE());
  ASSERT_NE(d->ADDBACKGROUND(), nullptr);
  d->replacePicture(d->slotControl(4), picture);
  d->replacePicture(d->slotControl(5), picture);
  auto* block = qobject_cast<richedit::RICHEDIT20*>(d->slotControl(3));
  ASSERT_NE(block, nullptr);
  block->setPlainText("Prize draw");
  d->REVERSESTUB();
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(d->DOC.ALAYOUT[n].descriptor.isBlank()) << n;
  saveAs("Raffle");
  ASSERT_TRUE(d->SAVE());
  std::vector<QByteArray> saved;
  for (int n = 1; n <= 5; ++n) saved.push_back(d->DOC.ALAYOUT[n].descriptor.bytes());
  EXPECT_EQ(d->windowTitle(), "Ticket Raffle tickets 5.5 x 2.125 in, 8 a sheet  -  Raffle");

  // A change, then closing: the question has no title of the designer's own; No keeps the saved layout.
  d->REVERSESTUB();
  asker.answer(gui::No);
  asker.cancel();  // the reopened selection
  closeAndSettle(d);
  bool asked = false;
  for (const auto& q : asker.asked)
    if (q.text == "Save those changes?") {
      asked = true;
      EXPECT_EQ(q.caption, "Changes have been made.");
    }
  EXPECT_TRUE(asked);

  d = open(kRaffleItem, "T881", "Raffle");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->stubSide(), "R");
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(d->DOC.ALAYOUT[n].descriptor.bytes(), saved[size_t(n - 1)]) << n;
  EXPECT_NE(qobject_cast<TNCONTROL*>(d->slotControl(1)), nullptr);
  EXPECT_NE(qobject_cast<canvas::DECONTROL*>(d->slotControl(2)), nullptr);
  EXPECT_TRUE(d->DOC.ALAYOUT[3].text.contains("Prize draw"));
  EXPECT_EQ(QFileInfo(d->DOC.ALAYOUT[4].text.trimmed()).fileName(), "blue.bmp");
  EXPECT_EQ(d->DOC.ALAYOUT[5].descriptor.at(72), 'B');

  // Deleting the rich-text block of slot 3.
  d->EDITLAYOUT();
  d->SETRECT(d->slotControl(3));
  d->DELETEOBJECT();
  EXPECT_EQ(d->NMODE, SelectMode);
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.bytes(), saved[0]);
  EXPECT_EQ(d->DOC.ALAYOUT[2].descriptor.bytes(), saved[1]);
  EXPECT_EQ(d->DOC.ALAYOUT[3].descriptor.bytes(), saved[3]);
  EXPECT_EQ(d->DOC.ALAYOUT[4].descriptor.bytes(), saved[4]);
  EXPECT_TRUE(d->DOC.ALAYOUT[5].descriptor.isBlank());
  EXPECT_EQ(d->windowTitle(), "Ticket Raffle tickets 5.5 x 2.125 in, 8 a sheet  -  Raffle");
}

// What the number menus set - Roman figures on raffle tickets, random order on numbered
// pages, font, alignment - the rotatable field's text and the stub side live in the layout:
// no rebuild undoes them, and every save writes them.
TEST_F(Tickets, EveryNumberFieldEditAndTheStubSideSurviveEveryRebuildAndAreWhatASaveWrites) {
  struct Case {
    int item;
    const char* form;
    int toggle;  // the number menu's own switch
    int at;      // the descriptor character it sets to "R"
  };
  for (const Case& c : {Case{kRaffleItem, "T881", 24524, 74}, Case{kPageItem, "T001", 24525, 75}}) {
    SCOPED_TRACE(c.form);
    auto makeEdited = [&]() -> TICKETS* {
      TICKETS* w = open(c.item, c.form);
      if (!w) return nullptr;
      w->OADPOINT = QPoint(300, 100);
      w->ADDNUMBERFIELD();
      w->OADPOINT = QPoint(20, 20);
      w->perform("ADDDESC270");
      EXPECT_EQ(w->DOC.ALAYOUT[1].descriptor.kindLetter(), 'N');
      EXPECT_EQ(w->DOC.ALAYOUT[2].descriptor.kindLetter(), 'D');
      // The number field's and the rotatable text's own menus in Text Mode.
      w->EDITFORM();
      rebuildcheck::chooseFromObjectMenu(w, 1, c.toggle);
      rebuildcheck::answerFontChoice(asker, "Courier New", 16);
      rebuildcheck::chooseFromObjectMenu(w, 1, 24523);  // Change font
      rebuildcheck::chooseFromObjectMenu(w, 1, 24527);  // Right align
      asker.answerDialog([](QDialog& dlg) {
        auto& e = dynamic_cast<canvas::EDITDESC1&>(dlg);
        e.MULTILINEEDIT1->setPlainText("Admit one");
        e.PUSHBUTTON1->click();
        return e.result();
      });
      rebuildcheck::chooseFromObjectMenu(w, 2, 30725);  // Edit field
      if (c.item == kRaffleItem) w->REVERSESTUB();
      const Descriptor& number = w->DOC.ALAYOUT[1].descriptor;
      EXPECT_EQ(number.at(c.at), 'R');
      EXPECT_EQ(number.at(72), 'R');
      EXPECT_TRUE(number.font().text().contains("Courier New"));
      EXPECT_EQ(w->DOC.ALAYOUT[2].text, "Admit one");
      return w;
    };
    const rebuildcheck::Shell<TICKETS> kind{dir.filePath("layout.dbf"), makeEdited,
                                            [this](const QString& n) { saveAs(n); },
                                            [this](TICKETS* w) { closeAndSettle(w); },
                                            [this, c](const QString& name) { return open(c.item, c.form, name); }};
    const auto saved = rebuildcheck::expectEveryRebuildKeepsTheEdits(kind, QString::fromLatin1(c.form));
    EXPECT_TRUE(rebuildcheck::anyTextHolds(saved, "Admit one"));
    // The stub side is the layout's own: right on the raffle ticket, none on a page.
    if (c.item == kRaffleItem) {
      EXPECT_TRUE(std::any_of(saved.begin(), saved.end(),
                              [](const auto& o) { return o.first == "XTRA" && o.second.trimmed() == "R"; }));
    }
  }
}

// What prints is what the layout holds: a copy's number field and rotatable text drawn from
// their slots alone, with no window left at all, are the designer's own drawing of the copy.
TEST_F(Tickets, ANumberedLayoutDrawnFromItsSlotsAloneWithNoWindowIsTheDesignersCopy) {
  d = open(kRaffleItem, "T881");
  ASSERT_NE(d, nullptr);
  d->OADPOINT = QPoint(200, 60);
  d->ADDNUMBERFIELD();
  d->OADPOINT = QPoint(20, 20);
  d->perform("ADDDESC270");
  d->EDITFORM();
  d->OSELEDIT = d->slotControl(1);
  d->perform("NUMCHANGE");
  d->OSELEDIT = d->slotControl(2);
  asker.answerDialog([](QDialog& dlg) {
    auto& e = dynamic_cast<canvas::EDITDESC1&>(dlg);
    e.MULTILINEEDIT1->setPlainText("Admit one");
    e.PUSHBUTTON1->click();
    return e.result();
  });
  d->perform("DESCEDIT");

  // Copy 7 of a run that writes its numbers as the window's numbering does.
  const tickets::NumberedRun plan;
  const TicketCopies numbering(plan, 1, d->numberRun());
  CopyContext copy;
  copy.copy = 6;
  copy.number = QStringLiteral("7");
  copy.numbering = &numbering;
  const int width = d->NENDX(), height = d->NTOPY();
  QImage designed(width, height, QImage::Format_RGB32);
  designed.fill(Qt::white);
  {
    QPainter p(&designed);
    d->RENDER(p, Designer::Everything, copy);
  }
  layouts::LayoutDocument doc;
  for (int n = 1; n <= 2; ++n) doc.ADD(d->DOC.ALAYOUT[n].descriptor, d->DOC.ALAYOUT[n].text);
  const tickets::NumberRun run = d->numberRun();
  closeUnsaved(d);
  d = nullptr;
  delete shell.data();
  settle();
  EXPECT_TRUE(QApplication::allWidgets().isEmpty());

  ObjectDraws draws = standardDraws();
  draws['N'] = [&](QPainter& dc, const layouts::Slot& slot, const QRect& box, const CopyContext& c) {
    drawNumberSlot(dc, slot, box, height, c, run);
  };
  QImage alone(width, height, QImage::Format_RGB32);
  alone.fill(Qt::white);
  {
    QPainter p(&alone);
    renderLayout(p, doc.ALAYOUT, draws, height, copy, {}, {});
  }
  EXPECT_TRUE(QApplication::allWidgets().isEmpty());
  auto ink = [&](const QRect& box) {
    int dark = 0;
    for (int y = std::max(0, box.top()); y <= std::min(height - 1, box.bottom()); ++y)
      for (int x = std::max(0, box.left()); x <= std::min(width - 1, box.right()); ++x)
        dark += qGray(alone.pixel(x, y)) < 128;
    return dark;
  };
  EXPECT_GT(ink(slotBox(doc.ALAYOUT[1].descriptor, height)), 10);  // the Roman seven
  EXPECT_GT(ink(slotBox(doc.ALAYOUT[2].descriptor, height)), 10);
  int differing = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) differing += alone.pixel(x, y) != designed.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

TEST_F(Tickets, MenusAndCursorsOfTheTicketCanvas) {
  d = open(kRaffleItem, "T881");
  ASSERT_NE(d, nullptr);
  Descriptor picture = Descriptor::newImage(20, 20);
  QWidget* image = d->ADDOBJECT(picture);
  ASSERT_NE(image, nullptr);
  d->EDITLAYOUT();

  // The corner handle of a framed object shows the upper-left to lower-right arrow.
  press({40, 40});
  release({40, 40});
  ASSERT_TRUE(d->ORECT());
  const QRect box = d->frame().toCanvas(image->geometry());
  const QPoint corner = canvas::handleRect(canvas::frameAround(box), canvas::Grip::Corner).center();
  QMouseEvent hover(QEvent::MouseMove, at(corner), canvas()->mapToGlobal(at(corner)), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(canvas(), &hover);
  EXPECT_EQ(canvas()->cursor().shape(), Qt::SizeFDiagCursor);

  // In Text Mode a picture offers the one-item image menu, the empty canvas nothing.
  d->EDITFORM();
  canvas::ContextMenu* menu = rightPress({40, 40});
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->className(), "IMENU");
  EXPECT_EQ(d->OSELIMAGE.data(), image);
  EXPECT_EQ(rightPress({400, 150}), nullptr);

  // All 42 slots used: the add items are greyed, "Re&verse stub" is not.
  d->EDITLAYOUT();
  while (d->ADDOBJECT(Descriptor::newNumber(300, 100, layouts::Turn::None))) {
  }
  EXPECT_TRUE(d->DOC.ALAYOUT.OUTOFOBJECTS());
  menu = rightPress({500, 190});
  ASSERT_NE(menu, nullptr);
  for (int id : {24580, 24581, 24583, 24584, 24586, 24587, 24588}) EXPECT_FALSE(menu->isItemEnabled(id)) << id;
  EXPECT_TRUE(menu->isItemEnabled(24589));
}

TEST_F(Tickets, EveryFormInEveryModeShowsWhatTheModeWants) {
  // Set STN_TICKET_SHOTS to a folder to keep a picture of the shell in each form and mode.
  const QString shots = qEnvironmentVariable("STN_TICKET_SHOTS");
  struct Form {
    int item;  // 0: the coupons, which no menu item opens; -1: raffle tickets, not reopened
    const char* id;
  };
  for (const Form& f : {Form{kRaffleItem, "T881"}, Form{-1, "T808"}, Form{kPageItem, "T001"}, Form{0, "TC01"}}) {
    if (f.item) {
      d = open(f.item > 0 ? f.item : kRaffleItem, f.id);
    } else {
      choose("PUSHBUTTON5", {}, f.id);
      shell->openByCommand("OPENCOUPONS");
      settle();
      d = newest();
    }
    ASSERT_NE(d, nullptr) << f.id;
    ASSERT_EQ(d->CFORMAT, f.id);
    d->OADPOINT = QPoint(60, d->NTOPY() - 120);
    d->ADDNUMBERFIELD();
    d->OADPOINT = QPoint(150, d->NTOPY() - 120);
    d->ADDNUMBERFIELD270();
    d->OADPOINT = QPoint(230, 40);
    d->perform("ADDDESC90");
    d->OADPOINT = QPoint(300, d->NTOPY() - 100);
    d->ADDRTEXTFIELD();
    qobject_cast<richedit::RICHEDIT20*>(d->slotControl(4))->setPlainText("Prize");
    if (QString(f.id) != "T001") d->REVERSESTUB();
    auto* number = d->slotControl(1);
    for (int mode : {SelectMode, TextMode, BackgroundMode, PreviewMode}) {
      if (mode == BackgroundMode) asker.answer(gui::Yes);  // add the background picture
      d->perform(d->modes().at(mode).method);
      settle();
      EXPECT_EQ(d->NMODE, mode) << f.id;
      EXPECT_EQ(number->isVisible(), mode == SelectMode || mode == TextMode) << f.id << " mode " << mode;
      if (!shots.isEmpty())
        shell->grab().save(QStringLiteral("%1/%2-%3.png").arg(shots, QLatin1String(f.id), d->modes().at(mode).method));
    }
    // Closing brings back the selection of the raffle tickets and of the page numberer.
    if (f.item > 0) asker.cancel();
    closeUnsaved(d);
  }
}

namespace {
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  UrlCatcher() { QDesktopServices::setUrlHandler("https", this, "take"); QDesktopServices::setUrlHandler("file", this, "take"); }
  ~UrlCatcher() override {
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("file");
  }
  QList<QUrl> opened;
 public slots:
  void take(const QUrl& url) { opened << url; }
};

// A packed 2 x 2, 24-bit DIB of one colour.
twain::HGLOBAL dibOf(QColor colour) {
  QByteArray dib(40 + 16, '\0');
  auto put32 = [&](int at, quint32 v) { for (int i = 0; i < 4; ++i) dib[at + i] = char((v >> (8 * i)) & 255); };
  put32(0, 40);
  put32(4, 2);
  put32(8, 2);
  dib[12] = 1;
  dib[14] = 24;
  for (int i = 0; i < 4; ++i) {
    const int at = 40 + (i / 2) * 8 + (i % 2) * 3;
    dib[at] = char(colour.blue());
    dib[at + 1] = char(colour.green());
    dib[at + 2] = char(colour.red());
  }
  twain::HGLOBAL h = twain::GlobalAlloc(dib.size());
  std::memcpy(twain::GlobalLock(h), dib.constData(), dib.size());
  twain::GlobalUnlock(h);
  return h;
}
}  // namespace

TEST_F(Tickets, LinksOpenAloneAndScansAskBeforeReplacingALibraryPicture) {
  d = open(kRaffleItem, "T881");
  ASSERT_NE(d, nullptr);
  // A link clicked in a block: that web address, never a file.
  UrlCatcher catcher;
  d->ADDRTEXTFIELD();
  auto* block = qobject_cast<richedit::RICHEDIT20*>(d->slotControl(1));
  ASSERT_NE(block, nullptr);
  d->EDITFORM();
  block->resize(400, 120);
  block->setHtml("<p>See <a href=\"https://example.org/draw\">the draw</a> or "
                 "<a href=\"file:///usr/bin/xterm\">this</a></p>");
  QApplication::processEvents();
  QTextCursor c(block->document());
  c.setPosition(6);
  QTest::mouseClick(block->viewport(), Qt::LeftButton, {}, block->viewportCursorRect(c).center() + QPoint(2, 0));
  c.setPosition(block->document()->characterCount() - 3);
  QTest::mouseClick(block->viewport(), Qt::LeftButton, {}, block->viewportCursorRect(c).center() - QPoint(2, 0));
  EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl("https://example.org/draw")});

  // A scan saved under the name of a picture in the image library, chosen in another folder.
  d->EDITLAYOUT();
  QWidget* picture = d->ADDOBJECT(Descriptor::newImage(200, 100));
  ASSERT_NE(picture, nullptr);
  d->OSELEDIT = picture;
  QDir().mkpath(dir.filePath("assets"));
  const QString kept = dir.filePath("assets/prize.bmp");
  QImage old(3, 3, QImage::Format_RGB32);
  old.fill(Qt::green);
  ASSERT_TRUE(old.save(kept, "BMP"));
  twain::HGLOBAL h = dibOf(Qt::red);
  asker.answerText(dir.filePath("elsewhere/prize.bmp")).answer(gui::No).cancel();
  EXPECT_FALSE(DesignerScan::of(*d).SCANSAVE(h));
  twain::GlobalFree(h);
  EXPECT_EQ(QImage(kept).pixelColor(0, 0), QColor(Qt::green));
  bool asked = false;
  for (const auto& q : asker.asked) asked = asked || q.text.contains("prize.bmp");
  EXPECT_TRUE(asked);
}

#include "tickets_test.moc"
