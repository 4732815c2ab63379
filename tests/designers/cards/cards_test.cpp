// The business card designer in a shell of its own: opened through the Selection menu
// with scripted answers, edited through its menus, saved, painted and printed to PDF.

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "canvas/contextmenu.h"
#include "canvas/tcontrol.h"
#include "db/table.h"
#include "designers/cards/cards.h"
#include "designers/common/canvasmouse.h"
#include "designers/common/quickhelpcheck.h"
#include "designers/common/rebuildcheck.h"
#include "draw/recording.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/runtime.h"
#include "layoutdialogs/savelayout.h"
#include "layoutdialogs/selectlayout.h"
#include "layouts/formats.h"
#include "layouts/preferences.h"
#include "support/testtables.h"
#include "print/printingdevice.h"
#include "designers/cards/bcprintdlg.h"
#include "shell/shellapp.h"
#include "shell/shellmenu.h"
#include "shell/standardshellwindow.h"
#include "support/formstable.h"
#include "support/kindshell.h"
#include "support/pdfwords.h"
#include "support/testutil.h"

using namespace designers;
using layouts::Descriptor;

namespace {

constexpr int kCardsItem = 27632;
constexpr double kPt = 72.0;
constexpr double kTol = 0.72;  // 0.01 inch
constexpr double kCardW = 3.5, kCardH = 2.0;
// The ten positions of the common card sheet, inches from the left and the bottom.
const double kX[10] = {0.75, 4.25, 0.75, 4.25, 0.75, 4.25, 0.75, 4.25, 0.75, 4.25};
const double kY[10] = {0.5, 0.5, 2.5, 2.5, 4.5, 4.5, 6.5, 6.5, 8.5, 8.5};

struct CardForm {
  QString FOID;
  QString FODE;
  double NSUB = 10;
};

// Card forms of 3.5 x 2 inch cards on a portrait Letter sheet, a 336 x 192 canvas.
bool writeCardForms(const QString& path, const std::vector<CardForm>& forms) {
  std::vector<formstable::Form> rows;
  for (const CardForm& f : forms) {
    formstable::Form r{.FOID = f.FOID, .FODE = f.FODE, .FORI = "P", .FSID = "S", .FHIG = 11, .FWID = 8.5,
                       .SUBH = kCardH, .SUBW = kCardW, .NSUB = f.NSUB, .SCAL = 3.13, .XDEV = 0, .YDEV = 0,
                       .SDEV = 0, .SHIG = 192, .SWID = 336};
    for (int i = 0; i < 10; ++i) r.copies.emplace_back(kX[i], kY[i]);
    rows.push_back(r);
  }
  return formstable::write(path, rows);
}

class CardShell : public KindShell {
 protected:
  void SetUp() override {
    useKind("CARDS", registerCards);
    startShell(
        [](const QString& path) {
          return writeCardForms(
              path, {{"BC01", "Standard"}, {"BC02", ""}, {"BK01", "Bookmark"}, {"BC03", "Loose", 0}, {"BC04", "Blank"}});
        },
        QSize(1000, 800));
  }

  // Answers the layout selection: the form `format`, then the layout `layout` opened,
  // or New when it is empty. The dialog's title and its forms are kept.
  void answerSelection(const QString& format, const QString& layout = {}) {
    asker.answerDialog([this, format, layout](QDialog& dlg) {
      auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(dlg);
      selectTitle = s.windowTitle();
      listedForms.clear();
      for (int i = 0; i < s.LISTBOX2->count(); ++i)
        listedForms << layoutdialogs::SELECTLAYOUT::valueOf(*s.LISTBOX2, i).trimmed();
      preselectedForm = s.CFOR;
      for (int i = 0; i < s.LISTBOX2->count(); ++i)
        if (layoutdialogs::SELECTLAYOUT::valueOf(*s.LISTBOX2, i).trimmed() == format) s.LISTBOX2->setCurrentRow(i);
      if (layout.isEmpty()) {
        s.PUSHBUTTON5->click();
      } else {
        const auto found = s.LISTBOX1->findItems(layout, Qt::MatchExactly);
        if (!found.isEmpty()) s.LISTBOX1->setCurrentItem(found.first());
        s.PUSHBUTTON1->click();
      }
      return s.result();
    });
  }
  // The Selection menu's business card item, answered as answerSelection says.
  CARDS* openFromMenu(const QString& format = QStringLiteral("BC01"), const QString& layout = {}) {
    answerSelection(format, layout);
    QAction* item = shell->MENU()->item(kCardsItem);
    if (!item || !item->isEnabled()) return nullptr;
    item->trigger();
    settle();
    const auto& list = shell->ACHILDWINDOWS();
    return list.isEmpty() ? nullptr : dynamic_cast<CARDS*>(list.last());
  }
  // "&Setup" chooses the PDF file; then the quantity and "&Print".
  void answerPrint(const QString& pdf, const QString& quantity) {
    asker.answerDialog([this, pdf, quantity](QDialog& q) {
      auto& p = dynamic_cast<designers::BCPRINTDLG&>(q);
      printTitle = p.windowTitle();
      proposed = p.SINGLELINEEDIT1->text().trimmed();
      asker.answerDialog([pdf](QDialog& setup) {
        auto& s = dynamic_cast<QPrintDialog&>(setup);
        s.printer()->setOutputFormat(QPrinter::PdfFormat);
        s.printer()->setOutputFileName(pdf);
        return 1;
      });
      p.PUSHBUTTON2->click();
      p.SINGLELINEEDIT1->setText(quantity);
      p.PUSHBUTTON1->click();
      if (p.result() != 1) p.PUSHBUTTON3->click();  // refused: give up
      return p.result();
    });
  }
  // A right press on free canvas at `canvasPoint` (Y up) and the canvas menu it opens.
  canvas::ContextMenu* canvasMenuAt(CARDS* d, QPoint canvasPoint) {
    QTest::mousePress(d->canvasWidget(), Qt::LeftButton, {}, d->frame().toWidget(canvasPoint));
    QTest::mouseRelease(d->canvasWidget(), Qt::LeftButton, {}, d->frame().toWidget(canvasPoint));
    QTest::mousePress(d->canvasWidget(), Qt::RightButton, {}, d->frame().toWidget(canvasPoint));
    return d->mouseEditing()->menu();
  }

  QString selectTitle, preselectedForm, printTitle, proposed;
  QStringList listedForms;
};


// The raw records of a table file: header length and record length from its header.
std::vector<QByteArray> rawRecords(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray all = f.readAll();
  const auto u16 = [&](int at) { return int(uchar(all[at])) | int(uchar(all[at + 1])) << 8; };
  const int count = int(uchar(all[4])) | int(uchar(all[5])) << 8 | int(uchar(all[6])) << 16;
  const int header = u16(8), length = u16(10);
  std::vector<QByteArray> records;
  for (int i = 0; i < count; ++i) records.push_back(all.mid(header + i * length, length));
  return records;
}

}  // namespace

TEST_F(CardShell, OpensOnItsOwnFormsWithItsWordsAndGivesBackTheMenuItemOnClose) {
  ASSERT_TRUE(testtables::appendLayouts(dir.filePath("layout.dbf"), {{"BC01", "Acme", "20260101", "10:00:00"}}));
  // The Selection item opens it, is dimmed while it is open and comes back on close.
  QAction* item = shell->MENU()->item(kCardsItem);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  answerSelection("BC01", "Acme");
  item->trigger();
  settle();
  ASSERT_FALSE(shell->ACHILDWINDOWS().isEmpty());
  auto* d = dynamic_cast<CARDS*>(shell->ACHILDWINDOWS().last());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(selectTitle, "Select a Business Card");
  // Only the card forms are offered.
  listedForms.sort();
  EXPECT_EQ(listedForms, (QStringList{"BC01", "BC02", "BC03", "BC04"}));
  EXPECT_FALSE(item->isEnabled());
  EXPECT_EQ(d->windowTitle(), "Business Card Standard  -  Acme");
  EXPECT_EQ(d->printJobName(), "Cards");
  // Closing offers the layout selection again: cancelled, nothing reopens.
  asker.answerDialog([](QDialog& dlg) {
    dynamic_cast<layoutdialogs::SELECTLAYOUT&>(dlg).PUSHBUTTON4->click();
    return dlg.result();
  });
  qobject_cast<QMdiSubWindow*>(d->parentWidget())->close();
  settle();
  EXPECT_TRUE(item->isEnabled());
  EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());

  // Another kind's open parameter falls back to the default card form: the selection
  // comes up on BC01 with the layout opened last.
  answerSelection("BC01", "Acme");
  shell->openDesigner(QStringLiteral("CARDS"), QStringLiteral("HA010"));
  settle();
  EXPECT_EQ(preselectedForm, "BC01");
  ASSERT_EQ(shell->ACHILDWINDOWS().size(), 1);
  auto* other = dynamic_cast<CARDS*>(shell->ACHILDWINDOWS().last());
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->CFORMAT, "BC01");
}

TEST_F(CardShell, ALoadedLayoutsCaptionNamesTheFormAndTheLayout) {
  ASSERT_TRUE(testtables::appendLayouts(dir.filePath("layout.dbf"),
                                        {{"BC01", "Acme"}, {"BC02", "Acme"}}));
  struct Case {
    const char* format;
    const char* caption;
  } cases[] = {{"BC01", "Business Card Standard  -  Acme"},
               // A blank description leaves three blanks before the hyphen.
               {"BC02", "Business Card   -  Acme"}};
  for (const Case& c : cases) {
    CARDS* d = openFromMenu(c.format, "Acme");
    ASSERT_NE(d, nullptr) << c.format;
    EXPECT_EQ(d->windowTitle(), c.caption);
    EXPECT_EQ(d->NMODE, Designer::PreviewMode);
    asker.answerDialog([](QDialog& dlg) {
      dynamic_cast<layoutdialogs::SELECTLAYOUT&>(dlg).PUSHBUTTON4->click();
      return dlg.result();
    });
    qobject_cast<QMdiSubWindow*>(d->parentWidget())->close();
    settle();
  }
}

TEST_F(CardShell, SavingBesideALongerNameAppendsOnceAndLeavesTheOtherLayoutAlone) {
  ASSERT_TRUE(testtables::appendLayouts(
      dir.filePath("layout.dbf"),
      {{"BC01", "Card 2", "20260101", "10:00:00", {}, {{testtables::descriptor('D', "kept"), "Other"}}}}));
  const QString table = dir.filePath("layout.dbf");
  const QByteArray before = rawRecords(table).at(0);
  CARDS* d = openFromMenu();
  ASSERT_NE(d, nullptr);
  d->OADPOINT = QPoint(40, 60);
  ASSERT_TRUE(d->perform("ADDDESC270"));
  saveAs("Card");
  ASSERT_TRUE(d->SAVE());
  EXPECT_EQ(d->windowTitle(), "Business Card Standard  -  Card");
  auto records = rawRecords(table);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], before);
  EXPECT_TRUE(records[1].contains("Card"));
  EXPECT_FALSE(d->DOC.LCHANGE);

  // The same name again is that layout (once its overwrite is confirmed): nothing appended.
  saveAs("Card");
  asker.answer(gui::Ok);
  ASSERT_TRUE(d->SAVE());
  records = rawRecords(table);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], before);
}

TEST_F(CardShell, TheCanvasMenuAddsARotatableTextWhereItWasPressed) {
  CARDS* d = openFromMenu();
  ASSERT_NE(d, nullptr);
  canvas::ContextMenu* menu = canvasMenuAt(d, {40, 60});
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->className(), "DAMENU");
  // Number fields, stubs, bingo cards and address fields are not the card's.
  for (int id = 24586; id <= 24591; ++id) EXPECT_FALSE(menu->isItemEnabled(id)) << id;
  ASSERT_TRUE(menu->isItemEnabled(24583));
  d->DOC.LCHANGE = false;
  menu->item(24583)->trigger();
  menu->close();
  const QByteArray want = QByteArray("10-1370000Arial") + QByteArray(27, ' ') + "000000000" + "00040" + "00060" +
                          "0005000050" + "CRD" + "00000" + "D";
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.text(), QString::fromLatin1(want));
  EXPECT_EQ(d->DOC.ALAYOUT[1].text, "TEXT");
  EXPECT_TRUE(d->DOC.LCHANGE);
  ASSERT_NE(d->slotControl(1), nullptr);
  EXPECT_TRUE(d->slotControl(1)->isVisible());

  // The frame picture no menu offers: 50 x 50 at the same place, over, stretched, framed.
  ASSERT_TRUE(d->perform("ADDTIMAGE"));
  const QString frame = QString(51, ' ') + "00040" + "00060" + "0005000050" + "OST" + QString(5, ' ') + "I";
  EXPECT_EQ(d->DOC.ALAYOUT[2].descriptor.text(), frame);
  auto* t = qobject_cast<canvas::TCONTROL*>(d->slotControl(2));
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isVisible());
  EXPECT_FALSE(t->isEnabled());
  // A picture file dropped on it goes into it.
  QImage blue(20, 20, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(dir.filePath("blue.bmp"), "BMP"));
  d->DOC.LCHANGE = false;
  EXPECT_TRUE(d->DROP(dir.filePath("blue.bmp"), t->geometry().center()));
  EXPECT_EQ(t->FILENAME(), dir.filePath("blue.bmp"));
  EXPECT_TRUE(d->DOC.LCHANGE);
  while (d->GETOPENLAYOUTNO_() != 0) ASSERT_TRUE(d->perform("ADDDESC90"));
  // Every slot in use: nothing is added and nothing changes.
  d->DOC.LCHANGE = false;
  EXPECT_TRUE(d->ADDTIMAGE());
  EXPECT_FALSE(d->DOC.LCHANGE);
}

TEST_F(CardShell, TheCanvasPaintsNothingWithoutACardWidth) {
  CARDS* d = openFromMenu();
  ASSERT_NE(d, nullptr);
  QImage red(40, 40, QImage::Format_RGB32);
  red.fill(QColor(200, 30, 30));
  ASSERT_TRUE(red.save(dir.filePath("red.bmp"), "BMP"));
  Descriptor picture = Descriptor::newImage(20, 20);
  picture.set(73, 'S');
  d->DOC.ALAYOUT[1].descriptor = picture;
  d->DOC.ALAYOUT[1].text = dir.filePath("red.bmp");
  d->RELOAD_();
  d->FORMVIEW();
  const auto painted = [d] {
    QImage image(d->NENDX(), d->NTOPY(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    d->EXPOSE(p);
    p.end();
    int marked = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) marked += image.pixel(x, y) != qRgb(255, 255, 255);
    return marked;
  };
  EXPECT_GT(painted(), 1000);
  struct Case {
    const char* what;
    QVariant subw;
    bool paints;
  } cases[] = {{"before any form is loaded", QVariant(), false},
               {"no width", QVariant(0.0), false},
               {"not a number", QVariant(QStringLiteral("wide")), false},
               {"a negative width", QVariant(-1.0), true}};
  for (const Case& c : cases) {
    d->DOC.APRINTS[layouts::FormatArray::SUBW] = c.subw;
    EXPECT_EQ(painted() > 1000, c.paints) << c.what;
  }
}

TEST_F(CardShell, QuickHelpOpensTheManualAtTheModesSection) {
  CARDS* d = openFromMenu();
  quickhelpcheck::expectEachModesHeading(d, shell.data(), dir.path(), QStringLiteral("Designing business cards"));
}

TEST_F(CardShell, TwentyFiveCardsPrintThreeFullSheetsAtTheFormPositions) {
  CARDS* d = openFromMenu();
  ASSERT_NE(d, nullptr);
  Descriptor block = Descriptor::newTextBlock(0, 0);
  block.setGeometry(20, 100, 200, 60);
  d->DOC.ALAYOUT[1].descriptor = block;
  d->DOC.ALAYOUT[1].text = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Acme\\par}");
  d->RELOAD_();
  d->FORMVIEW();

  // Where the word lies in a card played at (1 in, 1 in) straight onto a PDF page.
  testutil::PdfWord ref;
  {
    print::PRINTINGDEVICE device;
    device.setPdfFile(dir.filePath("reference.pdf"));
    {
      QPainter p(&device.printer());
      const double dpi = device.printer().logicalDpiX();
      d->METAGET()->play(p, QRectF(dpi, dpi, kCardW * dpi, kCardH * dpi));
    }
    const auto pages = testutil::pdfWords(dir.filePath("reference.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].words.size(), 1u);
    ref = pages[0].words[0];
  }
  const double dx = ref.xMin - kPt, dy = ref.yMax - (kPt + kCardH * kPt);  // from the card's bottom-left

  const QString pdf = dir.filePath("cards.pdf");
  answerPrint(pdf, "25");
  d->perform("PRINTIT");
  EXPECT_EQ(printTitle, "Print Cards");
  EXPECT_EQ(proposed, "10");  // one sheet's worth
  EXPECT_EQ(d->NCARDS, 25);
  const auto pages = testutil::pdfWords(pdf);
  ASSERT_EQ(pages.size(), 3u);
  for (size_t page = 0; page < pages.size(); ++page) {
    auto words = pages[page].words;
    ASSERT_EQ(words.size(), 10u) << "sheet " << page + 1;
    const double height = pages[page].height;
    for (int i = 0; i < 10; ++i) {
      const double left = kX[i] * kPt, bottom = height - kY[i] * kPt;
      const auto at = std::find_if(words.begin(), words.end(), [&](const testutil::PdfWord& w) {
        return std::abs(w.xMin - (left + dx)) < kTol && std::abs(w.yMax - (bottom + dy)) < kTol;
      });
      EXPECT_NE(at, words.end()) << "sheet " << page + 1 << " card " << i + 1;
      if (at != words.end()) {
        EXPECT_EQ(at->text, "Acme");
        EXPECT_NEAR(at->yMax - at->yMin, ref.yMax - ref.yMin, kTol);  // full size
      }
    }
  }
}

TEST_F(CardShell, AFormWithoutACountPrintsOneCardASheetAtItsFirstPosition) {
  CARDS* d = openFromMenu("BC03");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->CFORMAT, "BC03");
  d->OADPOINT = QPoint(10, 100);
  ASSERT_TRUE(d->perform("ADDDESC90"));
  d->FORMVIEW();
  const QString one = dir.filePath("one.pdf");
  answerPrint(one, "1");
  d->perform("PRINTIT");
  EXPECT_EQ(proposed, "1");
  auto pages = testutil::pdfWords(one);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].words.size(), 1u);
  // The turned text sits within the first card's place, (0.5, 0.25) inch from the bottom-left.
  const auto& w = pages[0].words[0];
  EXPECT_GT(w.xMin, 0.5 * kPt);
  EXPECT_LT(w.xMax, (0.5 + kCardW) * kPt);
  EXPECT_GT(w.yMin, pages[0].height - (0.25 + kCardH) * kPt);
  EXPECT_LT(w.yMax, pages[0].height - 0.25 * kPt);

  // Three cards, three sheets of one.
  const QString three = dir.filePath("three.pdf");
  answerPrint(three, "3");
  d->perform("PRINTIT");
  pages = testutil::pdfWords(three);
  ASSERT_EQ(pages.size(), 3u);
  for (const auto& page : pages) EXPECT_EQ(page.words.size(), 1u);

  // No cards: the dialog refuses, nothing prints.
  const QString none = dir.filePath("none.pdf");
  const size_t asked = asker.asked.size();
  answerPrint(none, "0");
  d->perform("PRINTIT");
  EXPECT_FALSE(QFile::exists(none));
  ASSERT_GT(asker.asked.size(), asked + 2);
  EXPECT_EQ(asker.asked[asked + 2].kind, "message");
}


// Every edit the object menus offer lives in the layout: no rebuild undoes one, and each
// save writes them all.
TEST_F(CardShell, EveryObjectEditSurvivesEveryRebuildAndIsWhatASaveWrites) {
  QImage red(40, 40, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QString picture = dir.filePath("red.bmp");
  ASSERT_TRUE(red.save(picture, "BMP"));
  const rebuildcheck::Shell<CARDS> kind{
      dir.filePath("layout.dbf"),
      [&]() -> CARDS* {
        CARDS* w = openFromMenu();
        if (w) rebuildcheck::makeEveryObjectEdit(w, asker, picture);
        return w;
      },
      [this](const QString& n) { saveAs(n); },
      [](CARDS* w) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
        settle();
      },
      [this](const QString& name) { return openFromMenu("BC01", name); }};
  // The block's typed text is among what every save wrote.
  EXPECT_TRUE(rebuildcheck::anyTextHolds(rebuildcheck::expectEveryRebuildKeepsTheEdits(kind), "Chapter one"));
}
