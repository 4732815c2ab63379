// The bingo card designer through the shell's menu: opening a saved layout with its set,
// adding, editing, saving and reopening cards, placement, the free-spot dialog, and the
// faults of saving and rebuilding.

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QPainter>
#include <gtest/gtest.h>
#include <set>

#include "canvas/newgetfont.h"
#include "designers/bingo/bingoshell.h"
#include "designers/bingo/dlgbimages.h"
#include "designers/common/rebuildcheck.h"
#include "gui/textfit.h"
#include "imaging/acontrol.h"
#include "layouts/layouts.h"
#include "shell/mytoolbar.h"
#include "support/testutil.h"

using namespace designers;
using layouts::Descriptor;

namespace {
// Answers the font dialog with `face` and `size` picked in its lists.
std::function<int(QDialog&)> chooseFont(const QString& face, const QString& size) {
  return [face, size](QDialog& dlg) {
    auto& f = dynamic_cast<canvas::NEWGETFONT&>(dlg);
    f.LISTBOX1->setCurrentItem(f.LISTBOX1->findItems(face, Qt::MatchStartsWith).value(0));
    f.LISTBOX2->setCurrentItem(f.LISTBOX2->findItems(size, Qt::MatchExactly).value(0));
    f.PUSHBUTTON2->click();
    return f.result();
  };
}


class Bingo : public BingoShell {};

Descriptor cardAt(int x, int y) { return Descriptor::newBingoCard(x, y); }

}  // namespace

TEST_F(Bingo, ASavedLayoutOpensFromTheMenuWithItsSetAndClosingAsksForTheNextOne) {
  storeLayout("BI01", "Hall game", "Hall", {{cardAt(20, 20), "star.bmp\r\n" + cardFont()}});
  BINGO* d = openFromMenu("BI01", "PUSHBUTTON1", "Hall game");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "Bingo Card  -  Hall game");
  EXPECT_EQ(d->NMODE, Designer::PreviewMode);
  EXPECT_FALSE(shell->MENU()->item(kBingoItem)->isEnabled());
  EXPECT_EQ(d->CSETN(), "Hall");
  BCONTROL* card = cardOf(d, 1);
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->isVisible());  // Preview Mode: the canvas draws it
  EXPECT_EQ(card->id(), 5001);
  EXPECT_EQ(card->card().AHD[0].text, "HB");  // the layout's own set
  for (const bingo::BingoEntry& e : card->card().ASET)
    if (!e.text.isEmpty()) { EXPECT_TRUE(e.text.startsWith('H')) << e.text.toStdString(); }
  EXPECT_EQ(card->card().CFREE, "star.bmp");

  // Closing brings the layout selection back, with the layout just opened preselected.
  QString preselected;
  asker.answerDialog([&preselected](QDialog& dlg) {
    auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(dlg);
    if (s.LISTBOX1->currentItem()) preselected = s.LISTBOX1->currentItem()->text();
    s.findChild<QPushButton*>("PUSHBUTTON4")->click();
    return s.result();
  });
  closeAndSettle(d);
  EXPECT_EQ(asker.asked.back().caption, "Select a bingo card");
  EXPECT_EQ(preselected, "Hall game");
  EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());
  EXPECT_TRUE(shell->MENU()->item(kBingoItem)->isEnabled());
}

// "Abort" in the report of a set table that will not open ends the program there: the
// command that met it goes no further, not even to its layout selection.
TEST_F(Bingo, AbortOnAnUnopenableSetTableEndsTheProgramBeforeTheLayoutSelection) {
  ASSERT_TRUE(QFile::remove(dir.filePath("bsets.dbt")));
  const auto selectBingo = [this] { shell->MENU()->item(kBingoItem)->trigger(); };
  testutil::ChildRun aborted, ignored;
  {
    gui::ScriptedAsker answers;
    answers.answer(gui::Abort);
    aborted = testutil::runInChild(selectBingo);
  }
  EXPECT_FALSE(aborted.returned);
  EXPECT_EQ(aborted.exitCode, 1);
  ASSERT_EQ(aborted.asked.size(), 1u) << aborted.asked.join('\n').toStdString();
  EXPECT_TRUE(aborted.asked[0].startsWith("Table Open Error / ")) << aborted.asked[0].toStdString();

  // Ignore instead: the command goes on to its layout selection.
  {
    gui::ScriptedAsker answers;
    answers.answer(gui::Ignore);
    ignored = testutil::runInChild(selectBingo);
  }
  EXPECT_TRUE(ignored.returned);
  EXPECT_EQ(ignored.asked.value(0), aborted.asked[0]);
  EXPECT_TRUE(ignored.asked.contains("dialog / Select a bingo card")) << ignored.asked.join('\n').toStdString();
}

TEST_F(Bingo, ADigitPastTheRecentSelectionsLoadsTheLayoutNamedDefaultWithoutAsking) {
  storeLayout("BI01", "Default 2", "Standard", {});
  storeLayout("BI01", "Default", "Hall", {{cardAt(20, 20), "freespot.bmp\r\n" + cardFont()}});
  shell->openDesigner(QStringLiteral("BINGO"), QStringLiteral("BI017"));
  BINGO* d = newest();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(asker.asked.empty());
  EXPECT_EQ(d->NKEY, 7);
  EXPECT_EQ(d->DOC.CLAYOUT, "Default");
  EXPECT_EQ(d->windowTitle(), "Bingo Card  -  Default");
  EXPECT_EQ(d->CSETN(), "Hall");
  EXPECT_EQ(d->GETNUMBOARDS_(), 1);
}

TEST_F(Bingo, ACardAddedFromTheMenuIsEditedSavedAndReopenedAsItWas) {
  BINGO* d = openFromMenu("BI01");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->NENDX(), 600);
  ASSERT_EQ(d->NTOPY(), 400);
  EXPECT_EQ(d->NMODE, Designer::SelectMode);

  canvas::ContextMenu* menu = rightPress(d, {100, 10});
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->className(), "DAMENU");
  for (int id : {24580, 24581, 24583, 24584, 24590}) EXPECT_TRUE(menu->isItemEnabled(id)) << id;
  for (int id : {24586, 24587, 24588, 24589, 24591}) EXPECT_FALSE(menu->isItemEnabled(id)) << id;
  menu->item(24590)->trigger();
  settle();
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.text(), cardFont() + "00100000220027700332V0000000B");
  EXPECT_EQ(d->DOC.ALAYOUT[1].text, "freespot.bmp\r\n!  7270000Times New Roman");
  EXPECT_TRUE(d->DOC.LCHANGE);
  EXPECT_EQ(d->windowTitle(), "Bingo Bingo one-up  -  ");
  BCONTROL* card = cardOf(d, 1);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(d->OSELEDIT.data(), card);  // the rebuilt card, not the one the add made
  EXPECT_EQ(d->frame().toCanvas(card->geometry()), QRect(100, 22, 277, 332));
  EXPECT_TRUE(card->isVisible());
  EXPECT_FALSE(card->isEnabled());

  // Its menu, on a right press inside its frame.
  leftClick(d, {200, 200});
  ASSERT_TRUE(d->ORECT().has_value());
  menu = rightPress(d, {200, 200});
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->className(), "BMENU");
  EXPECT_EQ(menu->popupId(), 3361);
  EXPECT_EQ(menu->ids(), (QList<int>{3362, 3363, 3364, 3365}));
  for (int id : {3362, 3363, 3364, 3365}) EXPECT_TRUE(menu->isItemEnabled(id)) << id;

  // Both font commands open on the card's own fonts; OK without a change keeps every byte.
  const QString startText = d->DOC.ALAYOUT[1].text;
  const QString startDescriptor = d->DOC.ALAYOUT[1].descriptor.text();
  for (const char* command : {"SETFONT", "SETHEADERFONT"}) {
    QString face, size;
    asker.answerDialog([&](QDialog& dlg) {
      auto& f = dynamic_cast<canvas::NEWGETFONT&>(dlg);
      face = f.SINGLELINEEDIT1->text();
      size = f.SINGLELINEEDIT2->text();
      f.PUSHBUTTON2->click();
      return f.result();
    });
    ASSERT_TRUE(d->perform(QString::fromLatin1(command)));
    EXPECT_EQ(face, "Times New Roman") << command;
    EXPECT_EQ(size, "72") << command;
    EXPECT_EQ(d->DOC.ALAYOUT[1].text, startText) << command;
    EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.text(), startDescriptor) << command;
  }

  // A new header font: line 2 of the object text; the descriptor keeps the numbers font.
  asker.answerDialog(chooseFont(QStringLiteral("DejaVu Serif"), QStringLiteral("30")));
  menu->item(3365)->trigger();
  const QString header = card->card().CHFNT.text().trimmed();
  EXPECT_NE(header, QStringLiteral("!  7270000Times New Roman"));
  EXPECT_EQ(d->DOC.ALAYOUT[1].text, "freespot.bmp\r\n" + header);
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.mid(1, 51), cardFont());

  // A free-spot picture chosen in the dialog, which opens on the card's own.
  menu = rightPress(d, {200, 200});
  ASSERT_NE(menu, nullptr);
  QString opened;
  asker.answerDialog([&opened](QDialog& dlg) {
    auto& b = dynamic_cast<DLGBIMAGES&>(dlg);
    opened = b.currentName();
    b.LISTBOX1->setCurrentItem(b.LISTBOX1->findItems("star.bmp", Qt::MatchExactly).value(0));
    b.PUSHBUTTON1->click();
    return b.result();
  });
  menu->item(3363)->trigger();
  EXPECT_EQ(opened, "freespot.bmp");
  EXPECT_EQ(card->card().CFREE, "star.bmp");
  EXPECT_EQ(d->DOC.ALAYOUT[1].text, "star.bmp\r\n" + header);

  saveAs("T1");
  QTest::mouseClick(shell->shellToolBar()->button(13115), Qt::LeftButton);
  EXPECT_FALSE(d->DOC.LCHANGE);
  EXPECT_EQ(d->windowTitle(), "Bingo Card Bingo one-up  -  T1");
  EXPECT_EQ(storedField("T1", "OB1").toString(), cardFont() + "  100   22  277  332V0000000B");
  EXPECT_EQ(storedField("T1", "OT1").toString(), "star.bmp\r\n" + header);
  EXPECT_EQ(storedField("T1", "XTRA").toString().trimmed(), "Standard");

  choose("PUSHBUTTON4");
  closeAndSettle(d);
  BINGO* again = openFromMenu("BI01", "PUSHBUTTON1", "T1");
  ASSERT_NE(again, nullptr);
  BCONTROL* back = cardOf(again, 1);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(again->frame().toCanvas(back->geometry()), QRect(100, 22, 277, 332));
  EXPECT_EQ(back->card().CFREE, "star.bmp");
  EXPECT_EQ(back->card().CHFNT.text().trimmed(), header);
  EXPECT_EQ(back->card().CFNT.text().trimmed(), "!  7270000Times New Roman");
}

TEST_F(Bingo, NewObjectsKeepClearOfTheEdgesAndADraggedCardIsStored) {
  BINGO* d = openFromMenu("BI01");
  ASSERT_NE(d, nullptr);
  struct Case {
    int item;
    QPoint press;
    QPoint at;
  };
  // Pictures, text fields and cards: 26 pixels from the right and top, 22 from the left and bottom.
  for (const Case& k : {Case{24580, {10, 10}, {22, 22}}, Case{24580, {580, 390}, {524, 324}},
                        Case{24580, {200, 100}, {200, 100}}, Case{24581, {580, 390}, {524, 324}},
                        Case{24583, {5, 395}, {22, 324}}, Case{24590, {10, 10}, {22, 22}},
                        Case{24590, {500, 300}, {297, 42}}, Case{24590, {100, 50}, {100, 42}}}) {
    canvas::ContextMenu* menu = rightPress(d, k.press);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->className(), "DAMENU");
    menu->item(k.item)->trigger();
    settle();
    int added = 0;
    for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
      if (!d->DOC.ALAYOUT[n].descriptor.isBlank()) added = n;
    ASSERT_EQ(added, 1) << k.item;
    const Descriptor& desc = d->DOC.ALAYOUT[1].descriptor;
    EXPECT_EQ(QPoint(desc.x(), desc.y()), k.at) << k.item << " at " << k.press.x() << "," << k.press.y();
    if (k.item == 24583) {
      EXPECT_EQ(desc.mid(72, 3), "CRD");
      EXPECT_EQ(d->DOC.ALAYOUT[1].text, "TEXT");
    }
    d->OSELEDIT = d->slotControl(1);
    d->DELETEOBJECT();
  }

  // On a letter page: a picture at (10, 10) lands at (22, 22); a card dragged by its body
  // has its new place in characters 52-71 and the layout changed.
  choose("PUSHBUTTON4");
  closeUnsaved(d);
  d = openFromMenu("BI02");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->NENDX(), 816);
  rightPress(d, {10, 10})->item(24580)->trigger();
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.mid(52, 29), "00022000220005000050OB      I");
  rightPress(d, {300, 300})->item(24590)->trigger();
  settle();
  ASSERT_NE(cardOf(d, 1), nullptr);
  const QString font = d->DOC.ALAYOUT[1].descriptor.mid(1, 51);
  d->DOC.LCHANGE = false;
  const QPoint from = d->frame().toWidget(QPoint(400, 400));
  QTest::mousePress(d->canvasWidget(), Qt::LeftButton, {}, from);
  QTest::mouseMove(d->canvasWidget(), from + QPoint(20, -10));
  QTest::mouseMove(d->canvasWidget(), from + QPoint(40, -30));
  QTest::mouseRelease(d->canvasWidget(), Qt::LeftButton, {}, from + QPoint(40, -30));
  const Descriptor& moved = d->DOC.ALAYOUT[1].descriptor;
  EXPECT_EQ(moved.mid(52, 20), "  340  330  277  332");
  EXPECT_EQ(moved.mid(1, 51), font);
  EXPECT_EQ(moved.mid(72, 9), "V0000000B");
  EXPECT_TRUE(d->DOC.LCHANGE);
}

TEST_F(Bingo, CardsShowInSelectAndTextModeAndThePreviewPaintsThemOverTheBand) {
  storeLayout("BI01", "Shown", "Standard", {{cardAt(20, 20), "freespot.bmp\r\n" + cardFont()}});
  BINGO* d = openFromMenu("BI01", "PUSHBUTTON1", "Shown");
  ASSERT_NE(d, nullptr);
  struct Case {
    const char* command;
    bool shown;
  };
  for (const Case k : {Case{"EDITLAYOUT", true}, Case{"EDITFORM", true}, Case{"FORMVIEW", false}}) {
    d->perform(QString::fromLatin1(k.command));
    EXPECT_EQ(cardOf(d, 1)->isVisible(), k.shown) << k.command;
    EXPECT_FALSE(cardOf(d, 1)->isEnabled()) << k.command;
  }
  asker.answer(gui::No);  // no background picture
  d->perform(QStringLiteral("EDITBACK"));

  // Preview: the band along the edges (a quarter inch of 6.25 inches on 600 pixels is 24)
  // and the card drawn by the canvas; the shared tool bar's state does not change that.
  d->perform(QStringLiteral("FORMVIEW"));
  if (auto* bar = d->toolBar()) bar->DISABLEITEM(13124);
  const QImage shown = d->canvasWidget()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(5, 200), QColor(242, 242, 242));
  EXPECT_EQ(shown.pixelColor(300, 395), QColor(242, 242, 242));
  EXPECT_EQ(shown.pixelColor(300, 200), QColor(Qt::white));
  const QRect card = d->frame().toWidget(20, 20, 277, 332);
  int dark = 0;
  for (int x = card.left() + 2; x < card.right() - 2; ++x) dark += qGray(shown.pixel(x, card.center().y())) < 100;
  EXPECT_GT(dark, 3);
}

TEST_F(Bingo, TheFreeSpotDialogSelectsWhatItPreviewsAfterARefillAndDeletes) {
  BINGO* d = openFromMenu("BI01");
  ASSERT_NE(d, nullptr);
  picture("apple.bmp", Qt::yellow);
  {
    DLGBIMAGES b(d, QStringLiteral("star.bmp"));
    EXPECT_EQ(b.windowTitle(), "Select image for free spot");
    b.show();
    for (const auto& misfit : gui::textMisfits(b)) ADD_FAILURE() << misfit.describe().toStdString();
    QStringList items;
    for (int i = 0; i < b.LISTBOX1->count(); ++i) items << b.LISTBOX1->item(i)->text();
    EXPECT_EQ(items, (QStringList{"apple.bmp", "freespot.bmp", "moon.jpg", "star.bmp"}));
    EXPECT_EQ(b.currentName(), "star.bmp");
    EXPECT_EQ(b.CFILE, "star.bmp");
    // Without BMP files the list starts with the JPG; the preview, and Select, stay on the star.
    b.CHECKBOX1->click();
    EXPECT_EQ(b.currentName(), "moon.jpg");
    EXPECT_TRUE(b.ISC->FILENAME().endsWith("star.bmp"));
    b.PUSHBUTTON1->click();
    EXPECT_EQ(b.RESULT(), 1);
    EXPECT_EQ(b.CFILE, "star.bmp");
  }
  {
    // The previewed file deleted: the next one is current and previewed, and Select gives it.
    DLGBIMAGES b(d, QStringLiteral("freespot.bmp"));
    asker.answer(gui::Ok);
    b.PUSHBUTTON2->click();
    EXPECT_EQ(asker.asked.back().caption, "Delete selected image file?");
    EXPECT_FALSE(QFile::exists(dir.filePath("assets/freespot.bmp")));
    EXPECT_EQ(b.currentName(), "moon.jpg");
    EXPECT_TRUE(b.ISC->FILENAME().endsWith("moon.jpg"));
    b.PUSHBUTTON1->click();
    EXPECT_EQ(b.CFILE, "moon.jpg");
    // A left press on the preview offers its file for dragging.
    QTest::mousePress(&b, Qt::LeftButton, {}, b.ISC->geometry().center());
    ASSERT_EQ(b.dragList().size(), 1);
    EXPECT_TRUE(b.dragList().first().endsWith("moon.jpg"));
  }
}

TEST_F(Bingo, AFreeSpotMissingHereIsKeptBySavingAndTheCardShowsTheDefault) {
  storeLayout("BI01", "Elsewhere", "Standard", {{cardAt(20, 20), "lost.bmp\r\n" + cardFont()}});
  BINGO* d = openFromMenu("BI01", "PUSHBUTTON1", "Elsewhere");
  ASSERT_NE(d, nullptr);
  ASSERT_NE(cardOf(d, 1), nullptr);
  EXPECT_EQ(cardOf(d, 1)->card().CFREE, "freespot.bmp");
  d->DOC.LCHANGE = true;
  saveAs("Elsewhere");
  asker.answer(gui::Ok);  // "Existing layout will be overwritten."
  ASSERT_TRUE(d->SAVE());
  EXPECT_EQ(storedField("Elsewhere", "OT1").toString(), "lost.bmp\r\n!  7270000Times New Roman");
}

TEST_F(Bingo, SavingComparesNamesExactlyAndNeverSavesAViewOnlyOrAFailedLayout) {
  storeLayout("BI01", "Cards 2", "Standard", {{cardAt(20, 20), "freespot.bmp\r\n" + cardFont()}});
  BINGO* d = openFromMenu("BI01");
  ASSERT_NE(d, nullptr);
  rightPress(d, {100, 10})->item(24590)->trigger();
  saveAs("Card");
  const size_t before = asker.asked.size();
  ASSERT_TRUE(d->SAVE());
  EXPECT_EQ(asker.asked.size(), before + 1);  // the save dialog only: no "Name already exists."
  EXPECT_EQ(storedNames(), (QStringList{"Cards 2", "Card"}));
  EXPECT_EQ(storedField("Cards 2", "OB1").toString(), cardAt(20, 20).text());

  // A write that fails: the message, and the window keeps its changes and caption.
  rightPress(d, {450, 10})->item(24580)->trigger();
  const QString caption = d->windowTitle();
  d->OLSV().CLOSE();
  saveAs("Card");
  asker.answer(gui::Ok);
  EXPECT_FALSE(d->SAVE());
  EXPECT_EQ(asker.asked.back().caption, "Save this Bingo layout");
  EXPECT_TRUE(d->DOC.LCHANGE);
  EXPECT_EQ(d->windowTitle(), caption);
  choose("PUSHBUTTON4");
  closeUnsaved(d);

  // Held by another workstation: view and print only, and no save at all.
  layouts::LAYOUTS other;
  ASSERT_TRUE(other.FINDLAYOUT("BI01", "Cards 2"));
  ASSERT_TRUE(other.RLOCK());
  choose("PUSHBUTTON1", "Cards 2", "BI01");
  asker.answer(gui::Cancel);  // "Network lock unattainable"
  shell->MENU()->item(kBingoItem)->trigger();
  d = newest();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->DOC.LVIEWONLY);
  const auto preview = d->previewMenu();
  EXPECT_FALSE(static_cast<canvas::ContextMenu*>(preview.get())->isItemEnabled(30706));
  d->DOC.LCHANGE = true;
  const size_t asked = asker.asked.size();
  EXPECT_FALSE(d->SAVE());
  EXPECT_EQ(asker.asked.size(), asked);
}

// The card's menus - numbers font, header font, free spot - set what lives in the layout:
// no rebuild undoes them and every save writes them.
TEST_F(Bingo, EveryCardEditSurvivesEveryRebuildAndIsWhatASaveWrites) {
  storeLayout("BI01", "Two", "Standard",
              {{Descriptor::newImage(400, 300), ""}, {cardAt(20, 20), "freespot.bmp\r\n" + cardFont()}});
  QString font, text;
  auto makeEdited = [&]() -> BINGO* {
    BINGO* w = openFromMenu("BI01", "PUSHBUTTON1", "Two");
    if (!w) return nullptr;
    // The card's own menu.
    w->perform(QStringLiteral("EDITLAYOUT"));
    rebuildcheck::answerFontChoice(asker, QStringLiteral("DejaVu Sans"), 20);
    rebuildcheck::chooseFromObjectMenu(w, 2, 3364);  // Change font (numbers only)
    rebuildcheck::answerFontChoice(asker, QStringLiteral("DejaVu Serif"), 30);
    rebuildcheck::chooseFromObjectMenu(w, 2, 3365);  // Change header font
    asker.answerDialog([](QDialog& dlg) {
      auto& b = dynamic_cast<DLGBIMAGES&>(dlg);
      b.LISTBOX1->setCurrentItem(b.LISTBOX1->findItems("star.bmp", Qt::MatchExactly).value(0));
      b.PUSHBUTTON1->click();
      return b.result();
    });
    rebuildcheck::chooseFromObjectMenu(w, 2, 3363);  // Change freespot image
    font = w->DOC.ALAYOUT[2].descriptor.mid(1, 51);
    text = w->DOC.ALAYOUT[2].text;
    EXPECT_NE(font, cardFont());
    EXPECT_TRUE(text.startsWith("star.bmp\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("DejaVu Serif")) << text.toStdString();
    return w;
  };
  const rebuildcheck::Shell<BINGO> kind{dir.filePath("layout.dbf"), makeEdited,
                                        [this](const QString& n) { saveAs(n); },
                                        [this](BINGO* w) {
                                          choose("PUSHBUTTON4");
                                          closeAndSettle(w);
                                        },
                                        [this](const QString& name) {
                                          return openFromMenu("BI01", "PUSHBUTTON1", name);
                                        }};
  const auto saved = rebuildcheck::expectEveryRebuildKeepsTheEdits(kind);
  EXPECT_TRUE(std::any_of(saved.begin(), saved.end(), [&](const auto& o) {
    return o.first.startsWith(font) && o.second == text;
  }));
}

TEST_F(Bingo, RebuildsLeaveNoSelectionOnADestroyedCard) {
  storeLayout("BI01", "Two", "Standard",
              {{Descriptor::newImage(400, 300), ""}, {cardAt(20, 20), "freespot.bmp\r\n" + cardFont()}});
  BINGO* d = openFromMenu("BI01", "PUSHBUTTON1", "Two");
  ASSERT_NE(d, nullptr);
  d->perform(QStringLiteral("EDITLAYOUT"));
  leftClick(d, {100, 100});
  QPointer<QWidget> old = d->OSELEDIT.data();
  ASSERT_NE(qobject_cast<BCONTROL*>(old.data()), nullptr);
  d->MOVETOFRONT();  // the card goes to slot 1, its control with it
  settle();
  EXPECT_EQ(d->slotControl(1), old.data());
  EXPECT_EQ(d->OSELEDIT.data(), d->slotControl(1));
  EXPECT_FALSE(d->ORECT().has_value());
  EXPECT_EQ(d->windowTitle(), "Bingo Bingo one-up  -  Two");

  // The card commands act on the rebuilt card; deleting it leaves nothing selected.
  asker.answerDialog(chooseFont(QStringLiteral("DejaVu Sans"), QStringLiteral("20")));
  d->perform(QStringLiteral("SETFONT"));
  EXPECT_NE(d->DOC.ALAYOUT[1].descriptor.mid(1, 51), cardFont());
  leftClick(d, {100, 100});
  d->perform(QStringLiteral("DELETEOBJECT"));
  settle();
  EXPECT_EQ(d->OSELEDIT.data(), nullptr);
  EXPECT_FALSE(d->ORECT().has_value());
  EXPECT_EQ(d->GETNUMBOARDS_(), 0);
  d->perform(QStringLiteral("SETHEADERFONT"));  // nothing selected: nothing asked
  d->perform(QStringLiteral("FREEIMAGE"));      // the dialog, which changes nothing
  EXPECT_EQ(asker.asked.back().kind, "dialog");
}
