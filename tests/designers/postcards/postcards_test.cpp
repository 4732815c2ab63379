// The post card designer through the shell: opening, captions and closing, the recent
// selections, the guide layer on the canvas, address fields and merge tokens, scanning.

#include <QDir>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QImage>
#include <QTextCursor>
#include <cstring>

#include "postcardshell.h"
#include "shell/fontbox.h"
#include <QTest>
#include "designers/common/rebuildcheck.h"

#include "addressbook/selectins.h"
#include "canvas/contextmenu.h"
#include "canvas/multirich.h"
#include "designers/common/canvasmouse.h"
#include "designers/common/mailmerge.h"
#include "designers/common/designerscan.h"
#include "imaging/acontrol.h"
#include "richedit/richedit20.h"
#include "twain/globalmem.h"

using namespace designers;
using layouts::Descriptor;

namespace {

const QString kAddressText = QStringLiteral(
    "<|FIRSTNAME|> <|LASTNAME|>\n<|COMPANY|>\n<|ADDRESS1|>\n<|ADDRESS2|>\n<|CITY|>, <|STATE|>  <|ZIP|>");

class Postcards : public PostcardShell {
 protected:
  QPoint at(QPoint canvasPoint) const { return d->frame().toWidget(canvasPoint); }
  // A right press on free canvas at `p` (Y up) and the menu it opened.
  canvas::ContextMenu* canvasMenuAt(QPoint p) {
    QTest::mousePress(d->canvasWidget(), Qt::LeftButton, {}, at(p));
    QTest::mouseRelease(d->canvasWidget(), Qt::LeftButton, {}, at(p));
    QTest::mousePress(d->canvasWidget(), Qt::RightButton, {}, at(p));
    return d->mouseEditing()->menu();
  }
  QImage shot() const { return d->canvasWidget()->grab().toImage(); }
  size_t dialogsAsked() const {
    size_t n = 0;
    for (const auto& q : asker.asked) n += q.kind == "dialog";
    return n;
  }

  POSTCARDS* d = nullptr;
};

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

TEST_F(Postcards, TheMenuItemOpensTheSelectionAndClosingBringsItBackOnTheSameLayout) {
  ASSERT_TRUE(testtables::appendLayouts(dir.filePath("layout.dbf"), {{"PO01", "Spring"}, {"PO03", "Plain"}}));
  QAction* item = shell->MENU()->item(kPostcardsItem);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());

  // Cancelled at once: no window at all, and the item stays usable.
  choose(QString());
  item->trigger();
  settle();
  EXPECT_EQ(shown.title, "Select a Post Card");
  EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());
  EXPECT_TRUE(item->isEnabled());

  d = open("PO01", "Spring");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "PostCard Post card 5.5 x 4.25  -  Spring");
  EXPECT_FALSE(item->isEnabled());
  EXPECT_EQ(d->printJobName(), "PostCards");

  // Closing asks again, on the form and layout just used; cancelled, nothing reopens.
  choose(QString());
  closeAndSettle(d);
  EXPECT_EQ(shown.form, "PO01");
  EXPECT_EQ(shown.layout, "Spring");
  EXPECT_TRUE(item->isEnabled());
  EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());

  // Another kind's open parameter falls back to "PO01".
  choose("PO01");
  shell->openDesigner(QStringLiteral("POSTCARDS"), QStringLiteral("BK010"));
  settle();
  EXPECT_EQ(shown.form, "PO01");
  d = newest();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->CFORMAT, "PO01");
}

TEST_F(Postcards, LoadingSavingAndRebuildingShowTheSameCaption) {
  ASSERT_TRUE(testtables::appendLayouts(dir.filePath("layout.dbf"), {{"PO03", "Plain"}}));
  // A blank description leaves three blanks before the hyphen.
  d = open("PO03", "Plain");
  ASSERT_NE(d, nullptr);
  const QString caption = "PostCard   -  Plain";
  EXPECT_EQ(d->windowTitle(), caption);
  d->ADDRTEXTFIELD();
  saveAs("Plain");
  asker.answer(gui::Ok);  // the same name: that layout, overwritten
  ASSERT_TRUE(d->SAVE());
  EXPECT_EQ(d->windowTitle(), caption);
  d->RELOAD_();
  EXPECT_EQ(d->windowTitle(), caption);
}

// A block added in Text Mode and one added before it: the face box shows the focused
// block's face.
TEST_F(Postcards, TheFaceBoxShowsTheFocusedBlocksFaceInTextMode) {
  ASSERT_TRUE(testtables::appendLayouts(dir.filePath("layout.dbf"), {{"PO03", "Plain"}}));
  d = open("PO03", "Plain");
  ASSERT_NE(d, nullptr);
  d->ADDRTEXTFIELD();
  d->EDITFORM();
  settle();
  EXPECT_EQ(shell->O_FACECB->currentText().trimmed(), "Arial");
  shell->O_FACECB->setEditText(QString());
  d->ADDRTEXTFIELD();
  settle();
  auto* second = qobject_cast<richedit::RICHEDIT20*>(d->slotControl(2));
  ASSERT_NE(second, nullptr);
  QTest::mouseClick(second->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  settle();
  EXPECT_EQ(shell->O_FACECB->currentText().trimmed(), "Arial");
}

TEST_F(Postcards, ARecentSelectionOpensWithoutAskingAndClosingItReopensNothing) {
  ASSERT_TRUE(testtables::appendLayouts(dir.filePath("layout.dbf"),
                                        {{"PO01", "Oldest", "20260101", "10:00:00"},
                                         {"PO03", "Third", "20260101", "11:00:00"},
                                         {"PO01", "Second", "20260101", "12:00:00"},
                                         {"PO01", "Newest", "20260101", "13:00:00"}}));
  shell->GETLAST5();
  const size_t before = dialogsAsked();
  ASSERT_TRUE(shell->perform("OPENITEM3"));
  settle();
  EXPECT_EQ(dialogsAsked(), before);
  d = newest();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->CFORMAT, "PO03");
  EXPECT_EQ(d->DOC.CLAYOUT, "Third");
  EXPECT_EQ(d->windowTitle(), "PostCard   -  Third");
  closeAndSettle(d);
  EXPECT_EQ(dialogsAsked(), before);
  EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());
  EXPECT_TRUE(shell->MENU()->item(kPostcardsItem)->isEnabled());
}

TEST_F(Postcards, TheCanvasShowsTheEdgeBandAndOnPO02TheHalfHeightLine) {
  // 600 pixels for a 6.25 inch card: a band 24 pixels wide.
  d = open("PO03");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->NENDX(), 600);
  ASSERT_EQ(d->NTOPY(), 400);
  QImage image = shot();
  const QColor band(242, 242, 242), paper(Qt::white);
  struct Probe {
    int x, y;
    QColor want;
  } probes[] = {{5, 200, band},   {23, 200, band}, {24, 200, paper}, {30, 200, paper}, {594, 200, band},
                {575, 200, paper}, {300, 5, band},  {300, 30, paper}, {300, 395, band}, {300, 370, paper}};
  for (const Probe& p : probes) EXPECT_EQ(image.pixelColor(p.x, p.y), p.want) << p.x << "," << p.y;
  // No line across the middle on this form.
  for (int x = 40; x < 560; ++x) ASSERT_EQ(image.pixelColor(x, 200), paper) << x;

  // A copy width that is no number: nothing is painted.
  d->DOC.APRINTS[layouts::FormatArray::SUBW] = QStringLiteral("wide");
  image = shot();
  EXPECT_EQ(image.pixelColor(5, 200), paper);
  EXPECT_EQ(image.pixelColor(300, 5), paper);
  closeUnsaved(d);

  // PO02: 401 pixels high, the dashed line at y = 200 from the bottom, row 201 from the top.
  d = open("PO02");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->NTOPY(), 401);
  image = shot();
  int black = 0, gaps = 0;
  for (int x = 40; x < 480; ++x) {
    const QColor c = image.pixelColor(x, 201);
    black += c == QColor(Qt::black);
    gaps += c == paper;
    EXPECT_EQ(image.pixelColor(x, 200), paper) << x;
    EXPECT_EQ(image.pixelColor(x, 202), paper) << x;
  }
  EXPECT_GT(black, 100);
  EXPECT_GT(gaps, 50);  // dashed
  EXPECT_EQ(image.pixelColor(5, 100), band);  // 528 / 5.5 / 4: 24 wide
}

TEST_F(Postcards, TheCanvasMenuAddsAnAddressFieldThatIsSavedWithItsTokens) {
  d = open("PO03");
  ASSERT_NE(d, nullptr);
  d->EDITLAYOUT();
  canvas::ContextMenu* menu = canvasMenuAt({580, 350});
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->className(), "DAMENU");
  ASSERT_TRUE(menu->isItemEnabled(kAddAddressFieldItem));
  for (int id = 24586; id <= 24590; ++id) EXPECT_FALSE(menu->isItemEnabled(id)) << id;
  menu->item(kAddAddressFieldItem)->trigger();
  menu->close();
  // Kept inside the right and the top edge: 600 - 306 and 400 - 106.
  const QString want = ".RTF" + QString(47, ' ') + "00294002940030000100M0000000R";
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.text(), want);
  auto* block = qobject_cast<canvas::MULTIRICH*>(d->slotControl(1));
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->isVisible());
  EXPECT_FALSE(block->isEnabled());
  EXPECT_EQ(block->toPlainText(), kAddressText);
  EXPECT_TRUE(d->DOC.LCHANGE);

  saveAs("Addressed");
  ASSERT_TRUE(d->SAVE());
  db::Table t;
  ASSERT_TRUE(t.open(dir.filePath("layout.dbf"), true));
  ASSERT_TRUE(t.goTop());
  while (!t.eof() && t.get("LODE").toString().trimmed() != "Addressed") t.skip(1);
  ASSERT_FALSE(t.eof());
  EXPECT_EQ(t.get("OB1").toString(), want);
  richedit::RICHEDIT20 stored;
  stored.setVALUE(t.get("OT1").toString());
  EXPECT_EQ(stored.toPlainText(), kAddressText);
  t.close();

  // Without a press: the top-left corner.
  d->OADPOINT.reset();
  ASSERT_NE(ADDRADDRESSFIELD(*d), nullptr);
  EXPECT_EQ(d->DOC.ALAYOUT[2].descriptor.text(), ".RTF" + QString(47, ' ') + "00000003000030000100M0000000R");

  // All 42 slots in use: the item is disabled, and the command changes nothing but the flag.
  while (d->GETOPENLAYOUTNO_() != 0) ASSERT_NE(d->ADDOBJECT(Descriptor::newTextBlock(10, 10)), nullptr);
  menu = canvasMenuAt({100, 100});
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->isItemEnabled(kAddAddressFieldItem));
  menu->close();
  d->DOC.LCHANGE = false;
  ASSERT_TRUE(d->perform("ADDRADDRESSFIELD"));
  EXPECT_TRUE(d->DOC.LCHANGE);
  EXPECT_EQ(d->DOC.ALAYOUT[42].descriptor.text(), Descriptor::newTextBlock(10, 10).text());
}

TEST_F(Postcards, InsertMergeFieldPutsTheChosenTokenAtTheCaretOfTheTextField) {
  d = open("PO01");
  ASSERT_NE(d, nullptr);
  d->EDITLAYOUT();
  d->ADDRTEXTFIELD();
  auto* block = qobject_cast<canvas::MULTIRICH*>(d->slotControl(1));
  ASSERT_NE(block, nullptr);
  block->resize(300, 60);
  d->EDITFORM();
  ASSERT_EQ(d->OSELEDIT.data(), block);  // the first text field is selected
  block->setPlainText("Dear ");
  block->moveCursor(QTextCursor::End);
  EXPECT_FALSE(ISMERGE_(*d));
  d->DOC.LCHANGE = false;

  // The block's own menu holds the item on a post card.
  canvas::ContextMenu* menu = block->CONTEXTMENU();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->item(canvas::MULTIRICH::MergeItem), nullptr);
  asker.answerDialog([](QDialog& q) {
    auto& s = dynamic_cast<addressbook::SELECTINS&>(q);
    const auto items = s.LISTBOX1->findItems("<|FIRSTNAME|>", Qt::MatchExactly);
    EXPECT_EQ(items.size(), 1);
    if (!items.isEmpty()) s.LISTBOX1->setCurrentItem(items.first());
    s.PUSHBUTTON1->click();
    return s.RESULT;
  });
  menu->item(canvas::MULTIRICH::MergeItem)->trigger();
  EXPECT_EQ(block->toPlainText(), "Dear <|FIRSTNAME|>");
  EXPECT_TRUE(d->DOC.LCHANGE);
  EXPECT_TRUE(ISMERGE_(*d));

  // Cancelled: nothing changes.
  asker.answerDialog([](QDialog& q) {
    auto& s = dynamic_cast<addressbook::SELECTINS&>(q);
    s.PUSHBUTTON2->click();
    return s.RESULT;
  });
  menu->item(canvas::MULTIRICH::MergeItem)->trigger();
  EXPECT_EQ(block->toPlainText(), "Dear <|FIRSTNAME|>");
}

TEST_F(Postcards, OnlyCapitalTokensInATextFieldMakeAMergeLayout) {
  d = open("PO01");
  ASSERT_NE(d, nullptr);
  struct Case {
    const char* what;
    char kind;
    const char* text;
    bool merge;
  } cases[] = {{"a token in a text field", 'R', "Hello <|LASTNAME|>", true},
               {"the phone token", 'R', "Call <|PHONE|>", true},
               {"small letters", 'R', "Hello <|lastname|>", false},
               {"only the opening", 'R', "Hello <|", false},
               {"a token in a rotatable text", 'D', "<|LASTNAME|>", false}};
  for (const Case& c : cases) {
    for (int n = 1; n <= layouts::LayoutSlots::Count; ++n) d->DOC.ALAYOUT[n].clear();
    Descriptor desc = c.kind == 'R' ? Descriptor::newTextBlock(20, 20) : Descriptor::newRotText(20, 20, layouts::Turn::Right);
    d->DOC.ALAYOUT[3].descriptor = desc;
    d->DOC.ALAYOUT[3].text = QString::fromLatin1(c.text);
    d->RELOAD_();
    EXPECT_EQ(ISMERGE_(*d), c.merge) << c.what;
  }
}

TEST_F(Postcards, AScanReplacesALibraryPictureOnlyWhenTheUserAgrees) {
  d = open("PO01");
  ASSERT_NE(d, nullptr);
  d->EDITLAYOUT();
  QWidget* picture = d->ADDOBJECT(Descriptor::newImage(100, 100));
  ASSERT_NE(picture, nullptr);
  d->OSELEDIT = picture;
  QDir().mkpath(dir.filePath("assets"));
  const QString kept = dir.filePath("assets/view.bmp");
  QImage old(3, 3, QImage::Format_RGB32);
  old.fill(Qt::green);
  ASSERT_TRUE(old.save(kept, "BMP"));

  // Refused: the library keeps its picture and the layout is as it was.
  d->DOC.LCHANGE = false;
  twain::HGLOBAL h = dibOf(Qt::red);
  asker.answerText(dir.filePath("elsewhere/view.bmp")).answer(gui::No).cancel();
  EXPECT_FALSE(DesignerScan::of(*d).SCANSAVE(h));
  twain::GlobalFree(h);
  EXPECT_EQ(QImage(kept).pixelColor(0, 0), QColor(Qt::green));
  EXPECT_FALSE(d->DOC.LCHANGE);

  // Agreed: the scan lands in the library under the typed name and the picture shows it.
  h = dibOf(Qt::red);
  asker.answerText(dir.filePath("elsewhere/view.bmp")).answer(gui::Yes);
  EXPECT_TRUE(DesignerScan::of(*d).SCANSAVE(h));
  twain::GlobalFree(h);
  EXPECT_EQ(QImage(kept).pixelColor(0, 0), QColor(Qt::red));
  EXPECT_FALSE(QFile::exists(dir.filePath("elsewhere/view.bmp")));
  auto* a = qobject_cast<imaging::ACONTROL*>(picture);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(QFileInfo(a->FILENAME()).canonicalFilePath(), QFileInfo(kept).canonicalFilePath());
  EXPECT_TRUE(d->DOC.LCHANGE);
}

TEST(AddressFields, BlankLinesCloseUpAndTheLinesAroundThemKeepTheirFormat) {
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"Ann Lee\n\n1 Main St\n\nSpringfield, IL  62701", "Ann Lee\n1 Main St\nSpringfield, IL  62701"},
      // Two blank lines next to each other both go.
      {"Ann Lee\n \n\t\nSuite 4\nTown", "Ann Lee\nSuite 4\nTown"},
      // A first line holding only the blank between two empty names.
      {" \nAcme\n1 Main St", "Acme\n1 Main St"},
      {"Ann\nTown\n  ", "Ann\nTown"},
      // A line with the comma stays.
      {"Ann\n,   ", "Ann\n,   "},
      {"\n \n", ""},
      {"Nothing blank", "Nothing blank"},
  };
  for (const Case& c : cases) {
    QTextDocument doc;
    doc.setPlainText(QString::fromLatin1(c.text));
    REMOVEBLANKLINES(doc);
    EXPECT_EQ(doc.toPlainText(), QString::fromLatin1(c.want)) << c.text;
  }
  // The line after a removed one keeps its alignment and its bold face.
  QTextDocument doc;
  doc.setHtml("<p>Ann</p><p> </p><p align=\"right\"><b>Town</b></p>");
  REMOVEBLANKLINES(doc);
  ASSERT_EQ(doc.blockCount(), 2);
  EXPECT_EQ(doc.lastBlock().text(), "Town");
  EXPECT_TRUE(doc.lastBlock().blockFormat().alignment().testFlag(Qt::AlignRight));
  EXPECT_EQ(doc.lastBlock().begin().fragment().charFormat().fontWeight(), QFont::Bold);
}

TEST_F(Postcards, EveryModeShowsTheDesignOverTheGuides) {
  // Set STN_POSTCARD_SHOTS to a folder to keep pictures of the shell in each mode and of
  // the dialogs the designer opens.
  const QString shots = qEnvironmentVariable("STN_POSTCARD_SHOTS");
  const auto keep = [&shots](QWidget& w, const QString& name) {
    if (!shots.isEmpty()) w.grab().save(QStringLiteral("%1/%2.png").arg(shots, name));
  };
  asker.answerDialog([&keep](QDialog& q) {
    auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(q);
    keep(s, "select");
    for (int r = 0; r < s.LISTBOX2->count(); ++r)
      if (layoutdialogs::SELECTLAYOUT::valueOf(*s.LISTBOX2, r).trimmed() == "PO02") s.LISTBOX2->setCurrentRow(r);
    s.PUSHBUTTON5->click();
    return s.result();
  });
  shell->MENU()->item(kPostcardsItem)->trigger();
  settle();
  d = newest();
  ASSERT_NE(d, nullptr);
  d->EDITLAYOUT();
  d->OADPOINT = QPoint(200, 260);
  ASSERT_NE(ADDRADDRESSFIELD(*d), nullptr);
  d->OADPOINT = QPoint(40, 60);
  d->ADDRTEXTFIELD();
  auto* text = qobject_cast<canvas::MULTIRICH*>(d->slotControl(2));
  ASSERT_NE(text, nullptr);
  text->setPlainText("Greetings");
  QWidget* address = d->slotControl(1);
  for (int mode : {SelectMode, TextMode, BackgroundMode, PreviewMode}) {
    if (mode == BackgroundMode) asker.answer(gui::No);  // no background picture: the mode is not entered
    d->perform(d->modes().at(mode).method);
    settle();
    if (mode != BackgroundMode) {
      EXPECT_EQ(d->NMODE, mode);
    }
    EXPECT_EQ(address->isVisible(), d->NMODE == SelectMode || d->NMODE == TextMode) << mode;
    keep(*shell, d->modes().at(mode).method);
  }
  // In Preview Mode the canvas draws the address field's lines itself, over the band.
  const QImage preview = d->canvasWidget()->grab().toImage();
  int ink = 0;
  const QRect place = address->geometry();
  for (int y = place.top(); y <= place.bottom(); ++y)
    for (int x = place.left(); x <= place.right(); ++x) ink += qGray(preview.pixel(x, y)) < 100;
  EXPECT_GT(ink, 200);

  d->EDITFORM();
  asker.answerDialog([&keep](QDialog& q) {
    keep(q, "selectins");
    return 0;
  });
  text->CONTEXTMENU()->item(canvas::MULTIRICH::MergeItem)->trigger();
  // Without its tokens the layout prints plainly: "Print PostCards".
  d->EDITLAYOUT();
  d->OSELEDIT = address;
  d->DELETEOBJECT();
  EXPECT_FALSE(ISMERGE_(*d));
  QString title;
  asker.answerDialog([&keep, &title](QDialog& q) {
    keep(q, "print");
    title = q.windowTitle();
    return 0;
  });
  ASSERT_TRUE(d->perform("PRINTIT"));
  EXPECT_EQ(title, "Print PostCards");
}

// Every edit the object menus offer lives in the layout: no rebuild undoes one, and each
// save writes them all.
TEST_F(Postcards, EveryObjectEditSurvivesEveryRebuildAndIsWhatASaveWrites) {
  QImage red(40, 40, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QString picture = dir.filePath("red.bmp");
  ASSERT_TRUE(red.save(picture, "BMP"));
  const rebuildcheck::Shell<POSTCARDS> kind{
      dir.filePath("layout.dbf"),
      [&]() -> POSTCARDS* {
        POSTCARDS* w = open("PO01");
        if (w) rebuildcheck::makeEveryObjectEdit(w, asker, picture);
        return w;
      },
      [this](const QString& n) { saveAs(n); },
      [this](POSTCARDS* w) {
        choose(QString());
        closeAndSettle(w);
      },
      [this](const QString& name) { return open("PO01", name); }};
  // The block's typed text is among what every save wrote.
  EXPECT_TRUE(rebuildcheck::anyTextHolds(rebuildcheck::expectEveryRebuildKeepsTheEdits(kind), "Chapter one"));
}
