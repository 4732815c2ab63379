// The bingo card as an object kind: a kind defined here registers it, as the bingo
// designer does, and shows, saves, reloads, previews and prints cards through the
// designer's hooks alone.

#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

#include "support/kindshell.h"
#include "designers/bookmarks/bookmarks.h"

#include "bingo/bingofixtures.h"
#include "canvas/contextmenu.h"
#include "designers/bingo/bingocardobject.h"
#include "designers/bingo/print/boardsprinter.h"
#include "designers/bingo/cardboards.h"
#include "designers/common/designer.h"
#include "designers/common/canvasmouse.h"
#include "designers/common/kindregistration.h"
#include "draw/recording.h"
#include "layoutdialogs/savelayout.h"
#include "layoutdialogs/selectlayout.h"
#include "print/printingdevice.h"
#include "printrun/printowner.h"
#include "shell/designerwindow.h"
#include "support/pdfwords.h"
#include "utilities/random.h"

using namespace designers;
using layouts::Descriptor;

namespace {

// Cards at a third of their usual size fit the test form's 600 x 200 canvas.
Descriptor card(int x, int y) {
  Descriptor d = newBingoCardDescriptor(x, y);
  d.setGeometry(x, y, 130, 156);
  return d;
}

// A kind on the bookmark forms of the test's forms table, which it prints by no rule of its own.
constexpr KindWords kCardWords = kindWords({.designerClass = u"CARDS",
                                            .kindCode = u"BK",
                                            .defaultFormat = u"BK01",
                                            .windowCaption = u"Cards",
                                            .captionWord = u"Card",
                                            .selectTitle = u"Select a card",
                                            .saveTitle = u"Save this Card layout",
                                            .changesTitle = u"Changes to Cards"});

// A kind holding bingo cards, with the set in memory and the boards of its print run.
class CARDS : public Designer {
 public:
  CARDS(shell::STANDARDSHELLWINDOW* owner, const QString& parameter)
      : Designer(owner, parameter, kCardWords), set(bingofix::numberSet()), boards(set) {
    registerObjectKind(BingoCardLetter, bingoCardFactory(set));
    open();
  }
  LayoutDrawing layoutDrawing() const override {
    LayoutDrawing drawing = Designer::layoutDrawing();
    drawing.bingoSet = &set;
    drawing.sampleBoard = designerSamples(*this);
    return drawing;
  }
  int GETNUMBOARDS_() const { return CardBoards::GETNUMBOARDS(DOC.ALAYOUT); }
  // The pool is copied afresh and the request checked before anything prints.
  std::optional<printing::PrintRequest> printDialog(printing::PrintOwner&, print::PRINTINGDEVICE& device) override {
    device.setPdfFile(pdf);
    bingo::BoardPool::REFRESH();
    if (boards.begin(DOC.ALAYOUT, checkRequest ? sheets : 1, 1, this) <= 0) return std::nullopt;
    printing::PrintRequest r;
    r.NCARDS = sheets;
    return r;
  }
  // Every copy takes the next boards of the pool.
  struct Boards : CopySource {
    Boards(CARDS& d, int n) : d(d), n(n) {}
    int count() const override { return n; }
    bool prepare(CopyContext& copy) override { return d.boards.takeForCopy(d.DOC.ALAYOUT, copy, &d); }
    bool drawn() override { return d.boards.spendDrawn(&d); }
    CARDS& d;
    int n;
  };
  std::unique_ptr<CopySource> copySource(const printing::PrintRequest& request) override {
    return std::make_unique<Boards>(*this, request.NCARDS);
  }
  // The bingo printer, with every copy's card numbers noted as it is recorded.
  std::unique_ptr<printing::NupPrinter> makePrinter(print::PageDevice& device, const PrintSetup& setup) override {
    auto record = [this, base = copyRecorder()](const CopyContext& copy) {
      std::unique_ptr<draw::Recording> r = base(copy);
      if (r) copies.push_back(cardNumbers(*r));
      return r;
    };
    return std::make_unique<BoardsPrinter>(device, setup, record);
  }

  // The numbers printed left of x 200 (the card of slot 1) and right of it (slot 2).
  static std::pair<std::set<int>, std::set<int>> cardNumbers(const draw::Recording& r) {
    std::pair<std::set<int>, std::set<int>> n;
    for (const auto& op : r.operations()) {
      bool isNumber = false;
      const int value = op.text.toInt(&isNumber);
      if (op.kind != draw::Recording::Kind::Text || !isNumber) continue;
      (op.transform.map(op.origin).x() < 200 ? n.first : n.second).insert(value);
    }
    return n;
  }

  bingo::BingoSet set;
  CardBoards boards;
  QString pdf;
  int sheets = 0;
  bool checkRequest = true;
  std::vector<std::pair<std::set<int>, std::set<int>>> copies;
};

class BingoCards : public KindShell {
 protected:
  void SetUp() override {
    useKind("BOOKMARKS", designers::registerBookmarks);
    useKind("CARDS", [] {
      // It stands in the business cards' Selection item, which a closed window opens again.
      registerKind({.factory = factoryOf<CARDS>(),
                    .rows = {{.row = 7, .menuId = 27632, .openCommand = QStringLiteral("OPENCARDS")}},
                    .print = {.words = kCardWords,
                              .forms = QStringList{},
                              .draws = {{BingoCardLetter, bingoCardDraws()}}}});
      // The cards this kind holds load as the bingo designer's do.
      layouts::registerLoadSteps(BingoCardLetter, bingoCardLoading());
      registerBingoCardMenu();
    });
    startShell(narrowBookmarkForm, QSize(1000, 800));
    QDir(dir.path()).mkpath(QStringLiteral("assets"));
    QImage spot(20, 20, QImage::Format_RGB32);
    spot.fill(QColor(0, 200, 0));
    ASSERT_TRUE(spot.save(dir.filePath(QStringLiteral("assets/freespot.bmp")), "BMP"));
  }
  void TearDown() override {
    KindShell::TearDown();
    layouts::registerLoadSteps(BingoCardLetter, {});
  }
  CARDS* open(const char* button = "PUSHBUTTON5", const QString& layout = {}) {
    asker.answerDialog([button, layout](QDialog& dlg) {
      auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(dlg);
      if (!layout.isEmpty()) {
        const auto found = s.LISTBOX1->findItems(layout, Qt::MatchExactly);
        if (!found.isEmpty()) s.LISTBOX1->setCurrentItem(found.first());
      }
      s.findChild<QPushButton*>(button)->click();
      return s.result();
    });
    shell->openDesigner(QStringLiteral("CARDS"), QStringLiteral("BK01"));
    const auto& list = shell->ACHILDWINDOWS();
    return list.isEmpty() ? nullptr : dynamic_cast<CARDS*>(list.last());
  }
  static BCONTROL* cardOf(CARDS* d, int slot) { return qobject_cast<BCONTROL*>(d->slotControl(slot)); }
  // Deleted flags of the working pool as stored.
  std::vector<bool> deletedFlags() {
    std::vector<bool> flags;
    db::setHideDeleted(false);
    db::Table t;
    EXPECT_TRUE(t.open(dir.filePath(QStringLiteral("boards.dbf")), true, true));
    for (t.goTop(); !t.eof(); t.skip()) flags.push_back(t.deleted());
    db::setHideDeleted(true);
    return flags;
  }
};

bool isDark(QRgb p) { return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90; }

std::set<int> numbersOf(const std::array<int, 25>& board) {
  std::set<int> n(board.begin(), board.end());
  n.erase(0);
  return n;
}

// The words of a PDF that are whole numbers.
int numberWords(const QString& pdf) {
  int n = 0;
  for (const auto& page : testutil::pdfWords(pdf))
    for (const auto& w : page.words) {
      bool ok = false;
      w.text.toInt(&ok);
      n += ok;
    }
  return n;
}

}  // namespace

TEST_F(BingoCards, ACardIsBuiltShownByModeMenuedSavedAndLoadedAgain) {
  CARDS* d = open();
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->ADDOBJECT(card(300, 20), newBingoCardText()), nullptr);
  BCONTROL* c = cardOf(d, 1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->id(), 5001);
  EXPECT_FALSE(c->isEnabled());
  EXPECT_EQ(c->card().CFREE, QStringLiteral("freespot.bmp"));
  EXPECT_EQ(c->card().CHFNT.text().trimmed(), QStringLiteral("!  7270000Times New Roman"));
  EXPECT_EQ(c->card().CFNT, layouts::FontSpec::fromText(QStringLiteral("!  7270000Times New Roman")));
  EXPECT_EQ(d->frame().toCanvas(c->geometry()), QRect(300, 20, 130, 156));
  EXPECT_EQ(CardBoards::GETNUMBOARDS(d->DOC.ALAYOUT), 1);

  struct Case {
    const char* command;
    bool shown;
  };
  for (const Case k : {Case{"EDITFORM", true}, Case{"FORMVIEW", false}, Case{"EDITBACK", false},
                       Case{"EDITLAYOUT", true}}) {
    d->perform(QString::fromLatin1(k.command));
    EXPECT_EQ(cardOf(d, 1)->isVisible(), k.shown) << k.command;
  }

  // Its own menu on a right press.
  const QPoint inside = d->frame().toWidget(QPoint(360, 100));
  QTest::mousePress(d->canvasWidget(), Qt::LeftButton, {}, inside);
  QTest::mouseRelease(d->canvasWidget(), Qt::LeftButton, {}, inside);
  ASSERT_EQ(d->OSELEDIT, cardOf(d, 1));
  QTest::mousePress(d->canvasWidget(), Qt::RightButton, {}, inside);
  ASSERT_NE(d->mouseEditing()->menu(), nullptr);
  EXPECT_EQ(d->mouseEditing()->menu()->className(), "BMENU");
  d->mouseEditing()->menu()->close();

  // Saved and opened in a new window: the same place, fonts and free spot.
  asker.answerDialog([](QDialog& dlg) {
    auto& s = dynamic_cast<layoutdialogs::SAVELAYOUT&>(dlg);
    s.SINGLELINEEDIT1->setText(QStringLiteral("Hall"));
    s.PUSHBUTTON1->click();
    return s.result();
  });
  ASSERT_TRUE(d->SAVE());
  EXPECT_EQ(d->DOC.ALAYOUT[1].text,
            QStringLiteral("freespot.bmp\r\n!  7270000Times New Roman"));
  qobject_cast<QMdiSubWindow*>(d->parentWidget())->close();
  asker.answerDialog([](QDialog& dlg) {
    dlg.findChild<QPushButton*>("PUSHBUTTON4")->click();
    return dlg.result();
  });
  settle();
  CARDS* again = open("PUSHBUTTON1", QStringLiteral("Hall"));
  ASSERT_NE(again, nullptr);
  BCONTROL* back = cardOf(again, 1);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(again->frame().toCanvas(back->geometry()), QRect(300, 20, 130, 156));
  EXPECT_EQ(back->card().CFREE, QStringLiteral("freespot.bmp"));
  EXPECT_EQ(back->card().CHFNT, layouts::FontSpec::fromText(QStringLiteral("!  7270000Times New Roman")));
  EXPECT_EQ(back->card().ASET[bingo::FreeSpotIndex].imageFile, QStringLiteral("freespot.bmp"));
}

TEST_F(BingoCards, ThePreviewDrawsTheSampleCardAndTheControlPaintsIt) {
  CARDS* d = open();
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->ADDOBJECT(card(300, 20), newBingoCardText()), nullptr);
  BCONTROL* c = cardOf(d, 1);
  ASSERT_NE(c, nullptr);
  const QRect g = c->geometry();

  // The canvas drawing: the card from 3 pixels under the object's top edge to its bottom.
  QImage img(d->NENDX(), d->NTOPY(), QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    d->RENDER(p);
  }
  const int midX = g.x() + g.width() / 2 + 10;
  int top = -1;
  for (int y = 0; y < img.height() && top < 0; ++y)
    if (isDark(img.pixel(g.x() + 5, y))) top = y;
  EXPECT_NEAR(top, g.y() + 3, 1);
  EXPECT_TRUE(isDark(img.pixel(midX, g.bottom() - 1)) || isDark(img.pixel(midX, g.bottom())));

  // The control shows the same card over its whole client area.
  const QImage shown = c->grab().toImage();
  EXPECT_TRUE(isDark(shown.pixel(shown.width() / 2, 1)) || isDark(shown.pixel(shown.width() / 2, 2)));
  bool green = false;
  for (int y = 0; y < shown.height() && !green; ++y)
    for (int x = 0; x < shown.width() && !green; ++x) green = qGreen(shown.pixel(x, y)) > 150 && qRed(shown.pixel(x, y)) < 80;
  EXPECT_TRUE(green) << "the free spot";
}

TEST_F(BingoCards, EveryPrintedCardTakesTheNextBoardOfThePoolInSlotOrder) {
  std::vector<std::array<int, 25>> pool;
  for (int i = 0; i < 10; ++i) pool.push_back(bingofix::validBoard(i));
  bingofix::writePool(dir.filePath(QStringLiteral("bboards.dbf")), pool);

  CARDS* d = open();
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->ADDOBJECT(card(20, 20), newBingoCardText()), nullptr);
  ASSERT_NE(d->ADDOBJECT(card(300, 20), newBingoCardText()), nullptr);
  ASSERT_EQ(d->GETNUMBOARDS_(), 2);
  d->pdf = dir.filePath(QStringLiteral("cards.pdf"));

  // More sheets than the pool can fill: refused before anything is printed or taken.
  d->sheets = 6;
  d->PRINTIT();
  EXPECT_FALSE(QFile::exists(d->pdf));
  ASSERT_FALSE(asker.asked.empty());
  EXPECT_EQ(asker.asked.back().caption, QStringLiteral("Insufficient board configurations"));
  EXPECT_TRUE(d->copies.empty());

  // Three copies of a layout with two cards: boards 1 to 6, the card of slot 1 first.
  d->sheets = 3;
  d->PRINTIT();
  d->boards.end();
  ASSERT_EQ(d->copies.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(d->copies[size_t(k)].first, numbersOf(bingofix::validBoard(2 * k))) << "copy " << k << ", slot 1";
    EXPECT_EQ(d->copies[size_t(k)].second, numbersOf(bingofix::validBoard(2 * k + 1))) << "copy " << k << ", slot 2";
  }
  EXPECT_EQ(deletedFlags(), (std::vector<bool>{true, true, true, true, true, true, false, false, false, false}));
  EXPECT_EQ(numberWords(d->pdf), 6 * 24);
}

TEST_F(BingoCards, APoolRunningOutEndsThePrintWithAMessage) {
  bingofix::writePool(dir.filePath(QStringLiteral("bboards.dbf")),
                      {bingofix::validBoard(0), bingofix::validBoard(1), bingofix::validBoard(2)});
  CARDS* d = open();
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->ADDOBJECT(card(20, 20), newBingoCardText()), nullptr);
  ASSERT_NE(d->ADDOBJECT(card(300, 20), newBingoCardText()), nullptr);
  d->pdf = dir.filePath(QStringLiteral("cards.pdf"));
  d->sheets = 3;
  d->checkRequest = false;  // as if the pool had shrunk after the dialog
  d->PRINTIT();
  d->boards.end();
  ASSERT_FALSE(asker.asked.empty());
  EXPECT_EQ(asker.asked.back().caption, QStringLiteral("Board pool used up")) << asker.asked.back().text.toStdString();
  EXPECT_EQ(d->copies.size(), 1u);         // the second copy is not printed with a blank card
  EXPECT_EQ(numberWords(d->pdf), 2 * 24);  // the first copy's two cards
  // Only the boards that printed are spent: the one the second copy took stays in the pool.
  EXPECT_EQ(deletedFlags(), (std::vector<bool>{true, true, false}));
}
