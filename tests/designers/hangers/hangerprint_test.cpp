// Door hangers printed into PDF files through the print command: the side choice, the
// quarter-inch shifted slots and the paper fitting for a single hanger.

#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "hangershell.h"

#include "designers/hangers/haprintdlg.h"
#include "designers/hangers/print/haprinter.h"
#include "draw/recording.h"
#include "print/printingdevice.h"
#include "shell/mytoolbar.h"
#include "support/pdfwords.h"
#include "support/testutil.h"

using namespace designers;
using layouts::Descriptor;

namespace {

constexpr double kPt = 72.0;
constexpr double kTol = 0.72;  // 0.01 inch

enum Side { Both, Single, Left, Right };

class HangerPrint : public HangerShell {
 protected:
  // The shell read its empty preferences table (every choice off); the cases start from the
  // program's own choices instead: edge-justified feed, right edge first, paper size left alone.
  void SetUp() override {
    HangerShell::SetUp();
    layouts::SETDEFAULTPREFERENCES();
  }
  void TearDown() override {
    layouts::SETDEFAULTPREFERENCES();
    HangerShell::TearDown();
  }

  // A new layout of `parameter`'s form with the word "Hang" in a block at (100, 500).
  HANGERS* openWithWord(const QString& parameter) {
    HANGERS* d = openNew(parameter);
    if (!d) return nullptr;
    Descriptor b = Descriptor::newTextBlock(0, 0);
    b.setGeometry(100, 500, 200, 60);
    d->DOC.ALAYOUT[1].descriptor = b;
    d->DOC.ALAYOUT[1].text = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Hang\\par}");
    d->RELOAD_();
    d->EDITLAYOUT();
    return d;
  }

  // The print dialog's answer: the PDF file through "&Setup", the side, the quantity, "&Print".
  void answerPrint(const QString& pdf, Side side, const QString& quantity, int* proposed = nullptr) {
    asker.answerDialog([=, this](QDialog& q) {
      auto& p = dynamic_cast<designers::HAPRINTDLG&>(q);
      asker.answerDialog([pdf](QDialog& setup) {
        auto& s = dynamic_cast<QPrintDialog&>(setup);
        s.printer()->setOutputFormat(QPrinter::PdfFormat);
        s.printer()->setOutputFileName(pdf);
        return 1;
      });
      p.PUSHBUTTON2->click();
      QRadioButton* radio = side == Single ? p.RADIOBUTTON4 : side == Left ? p.RADIOBUTTON1
                            : side == Right ? p.RADIOBUTTON2 : p.RADIOBUTTON3;
      radio->click();
      if (proposed) *proposed = p.SINGLELINEEDIT1->text().trimmed().toInt();
      p.SINGLELINEEDIT1->setText(quantity);
      p.PUSHBUTTON1->click();
      return p.result();
    });
  }

  // Where "Hang" lies in a copy of `d` played at (1 in, 1 in) at the form's copy size.
  testutil::PdfWord reference(HANGERS* d, double subw, double subh) {
    print::PRINTINGDEVICE device;
    device.setPdfFile(dir.filePath("reference.pdf"));
    {
      QPainter p(&device.printer());
      const double dpi = device.printer().logicalDpiX();
      d->METAGET()->play(p, QRectF(dpi, dpi, subw * dpi, subh * dpi));
    }
    const auto pages = testutil::pdfWords(dir.filePath("reference.pdf"));
    if (!pages.empty())
      for (const auto& w : pages.at(0).words)
        if (w.text == "Hang") return w;
    ADD_FAILURE() << "no word in the reference";
    return {};
  }
  static std::vector<testutil::PdfWord> hangs(const testutil::PdfPage& page) {
    std::vector<testutil::PdfWord> out;
    for (const auto& w : page.words)
      if (w.text == "Hang") out.push_back(w);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
    return out;
  }
};

}  // namespace

TEST_F(HangerPrint, EachSideChoicePrintsItsSlotsAtTheirPlacesOnWholeSheets) {
  HANGERS* d = openWithWord(QStringLiteral("HA010"));  // 4 x 10 in, copies at x 1 and 4.5, y 0.5
  ASSERT_NE(d, nullptr);
  const auto ref = reference(d, 4.0, 10.0);
  const double dx = ref.xMin - kPt, dy = ref.yMin - kPt;
  // A copy's top edge: 11 in less (y + 10) in from the page's top.
  const double top = (11.0 - (0.5 + 10.0)) * kPt;
  struct Case {
    Side side;
    const char* quantity;
    int proposal;                   // what the choice puts into the quantity box
    std::vector<size_t> perPage;    // words on each page
    std::vector<double> copyX;      // the copies' X positions, inches
  };
  const Case cases[] = {
      {Left, "5", 1, {1, 1, 1, 1, 1}, {1.0}},
      {Right, "5", 1, {1, 1, 1, 1, 1}, {4.5}},
      {Both, "4", 2, {2, 2}, {1.0, 4.5}},
      {Both, "3", 2, {2, 2}, {1.0, 4.5}},  // the last sheet whole too
      {Single, "2", 1, {1, 1}, {0.0}},  // at the left edge of its own paper
  };
  int run = 0;
  for (const Case& c : cases) {
    const QString pdf = dir.filePath(QStringLiteral("sides%1.pdf").arg(run++));
    int proposed = 0;
    d->EDITLAYOUT();
    answerPrint(pdf, c.side, QString::fromLatin1(c.quantity), &proposed);
    shell->shellToolBar()->button(13117)->click();
    EXPECT_EQ(proposed, c.proposal) << run;
    EXPECT_EQ(d->NCARDS, QString::fromLatin1(c.quantity).toInt()) << run;
    EXPECT_EQ(d->NMODE, Designer::PreviewMode) << run;
    const auto pages = testutil::pdfWords(pdf);
    ASSERT_EQ(pages.size(), c.perPage.size()) << run;
    for (size_t p = 0; p < pages.size(); ++p) {
      const auto words = hangs(pages[p]);
      ASSERT_EQ(words.size(), c.perPage[p]) << run << " page " << p;
      EXPECT_EQ(pages[p].words.size(), words.size());  // nothing else printed
      for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_NEAR(words[i].xMin, c.copyX[i] * kPt + dx, kTol) << run << " page " << p;
        EXPECT_NEAR(words[i].yMin, top + dy, kTol) << run << " page " << p;
      }
    }
  }
  // The guides stay on the screen: the printed sheet holds no light grey band.
  const QString png = dir.filePath("sheet");
  ASSERT_EQ(testutil::run("pdftoppm", {"-r", "20", "-f", "1", "-l", "1", "-png", "-singlefile",
                                       dir.filePath("sides2.pdf"), png})
                .exitCode,
            0);
  const QImage sheet(png + ".png");
  ASSERT_FALSE(sheet.isNull());
  int grey = 0;
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x) {
      const QColor c = sheet.pixelColor(x, y);
      grey += c.value() >= 235 && c.value() <= 248;
    }
  EXPECT_LT(grey, 20);
}

TEST_F(HangerPrint, OneCopyFormsOfferNoSideAndNothingBelowOneCopyPrints) {
  struct Case {
    const char* parameter;
    bool sides, both, single;
  };
  for (const Case c : {Case{"HA010", true, true, true}, Case{"HA040", false, true, true},
                       Case{"HA020", false, false, false}}) {
    HANGERS* d = openNew(QString::fromLatin1(c.parameter));
    ASSERT_NE(d, nullptr) << c.parameter;
    const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.parameter)));
    asker.answerDialog([&](QDialog& q) {
      auto& p = dynamic_cast<designers::HAPRINTDLG&>(q);
      EXPECT_EQ(!p.RADIOBUTTON1->isHidden(), c.sides) << c.parameter;
      EXPECT_EQ(!p.RADIOBUTTON2->isHidden(), c.sides) << c.parameter;
      EXPECT_EQ(!p.RADIOBUTTON3->isHidden(), c.both) << c.parameter;
      EXPECT_EQ(!p.RADIOBUTTON4->isHidden(), c.single) << c.parameter;
      asker.answerDialog([pdf](QDialog& setup) {
        dynamic_cast<QPrintDialog&>(setup).printer()->setOutputFileName(pdf);
        return 1;
      });
      p.PUSHBUTTON2->click();
      // No hangers: refused with a message, the dialog stays; then Cancel.
      p.SINGLELINEEDIT1->setText(QStringLiteral("0"));
      asker.answer(gui::Ok);
      p.PUSHBUTTON1->click();
      p.PUSHBUTTON3->click();
      return p.result();
    });
    d->PRINTIT();
    EXPECT_EQ(asker.asked.back().kind, "message");
    EXPECT_EQ(d->NMODE, Designer::SelectMode);  // a cancelled print leaves the mode alone
    EXPECT_FALSE(QFile::exists(pdf));
    closeWindow(d);
    choose("PUSHBUTTON4");
    settle();
  }

  // The printer itself makes no job of no copies.
  HANGERS* d = openNew();
  ASSERT_NE(d, nullptr);
  print::PRINTINGDEVICE device;
  device.setPdfFile(dir.filePath("none.pdf"));
  PrintSetup setup;
  setup.jobName = QStringLiteral("Hangers");
  setup.copies = 0;
  EXPECT_EQ(d->makePrinter(device, setup), nullptr);
  setup.copies = 1;
  EXPECT_NE(d->makePrinter(device, setup), nullptr);
}

TEST(HangerSlots, AcrossAtTheHorizontalResolutionUpAtTheVerticalLeavingOutTheOtherSide) {
  printing::SlotForm form;
  form.X = {1.0, 4.5};
  form.Y = {0.5, 0.5};
  form.SUBW = 4.0;
  form.SUBH = 10.0;
  form.NSUB = 2;
  const draw::Dpi dpi{300, 600};
  constexpr int vertres = 6600;
  // x = Int(X * 300) - Int(0.25 * 300), y = Int(0.5 * 600) - Int(0.25 * 600) = 150.
  const QRect slot1(225, vertres - (150 + 6000), 1200, 6000), slot2(1275, vertres - (150 + 6000), 1200, 6000);
  // A single hanger: at the left edge of paper as wide as one copy, a quarter inch left of
  // the reference printable area.
  const QRect single(-75, vertres - (150 + 6000), 1200, 6000);
  struct Case {
    int side;
    double nsub;
    std::vector<QRect> rects;
  };
  const Case cases[] = {
      {1, 2, {slot1, slot2}}, {0, 2, {slot1, slot2}}, {2, 2, {single}}, {3, 2, {slot1}},
      {4, 2, {slot2}},        {4, 1, {}},             {1, 12, {slot1}},
  };
  for (const Case& c : cases) {
    form.NSUB = c.nsub;
    EXPECT_EQ(HAPRINTER::slotsFor(form, {}, c.side, dpi, vertres), c.rects) << c.side << " " << c.nsub;
  }
  // Scale and shifts: NSADJ 5, NHADJ -8 (a quarter inch left), NVADJ 16 (half an inch up).
  form.NSUB = 1;
  const auto moved = HAPRINTER::slotsFor(form, printing::adjustmentOf(5, -8, 16), 1, dpi, vertres);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0], QRect(225 - 75, vertres - (150 + 300 + 6300), 1260, 6300));
}

TEST_F(HangerPrint, ASingleHangerIsFittedToPaperAsWideAsOneCopy) {
  auto firstWord = [](const QString& pdf) {
    const auto pages = testutil::pdfWords(pdf);
    EXPECT_EQ(pages.size(), 1u) << pdf.toStdString();
    return pages.empty() || pages[0].words.empty() ? testutil::PdfWord{} : pages[0].words[0];
  };
  // The feed corrections are a printer's, whose paper stays its own (a PDF file takes the
  // form's paper instead).
  shell->PRINTER()->keepOwnPaper(true);
  // Portrait, centred feed: a 4.25-inch hanger moves (8.5 - 4.25) / 2 = 2.125 inches right;
  // the 11-inch sheet needs no move up.
  HANGERS* d = openWithWord(QStringLiteral("HA030"));
  ASSERT_NE(d, nullptr);
  answerPrint(dir.filePath("edge.pdf"), Single, "1");
  d->PRINTIT();
  layouts::CURRENTPREFERENCES().LPMFEDGE = false;
  answerPrint(dir.filePath("centred.pdf"), Single, "1");
  d->PRINTIT();
  answerPrint(dir.filePath("centredboth.pdf"), Left, "1");
  d->PRINTIT();
  const auto edge = firstWord(dir.filePath("edge.pdf"));
  const auto centred = firstWord(dir.filePath("centred.pdf"));
  EXPECT_NEAR(centred.xMin - edge.xMin, 2.125 * kPt, kTol);
  EXPECT_NEAR(centred.yMin, edge.yMin, kTol);
  // The sheet's 8.5 in: no move; the left hanger at its place on the sheet, a quarter inch in.
  EXPECT_NEAR(firstWord(dir.filePath("centredboth.pdf")).xMin - edge.xMin, 0.25 * kPt, kTol);
  layouts::SETDEFAULTPREFERENCES();
  choose("PUSHBUTTON4");
  closeUnsaved(d);

  // Landscape, right edge first: a single 4.25-inch hanger moves 11 - 4.25 = 6.75 inches.
  HANGERS* l = openWithWord(QStringLiteral("HA060"));
  ASSERT_NE(l, nullptr);
  layouts::CURRENTPREFERENCES().LRITEDGE = false;
  answerPrint(dir.filePath("left.pdf"), Single, "1");
  l->PRINTIT();
  layouts::CURRENTPREFERENCES().LRITEDGE = true;
  answerPrint(dir.filePath("right.pdf"), Single, "1");
  l->PRINTIT();
  EXPECT_NEAR(firstWord(dir.filePath("right.pdf")).xMin - firstWord(dir.filePath("left.pdf")).xMin, 6.75 * kPt,
              kTol);

  // Paper set from the form: the whole 11 x 8.5 sheet, or one copy's 4.25 inches by 8.5.
  layouts::CURRENTPREFERENCES().LPSETSIZ = true;
  answerPrint(dir.filePath("sheet.pdf"), Both, "2");
  l->PRINTIT();
  answerPrint(dir.filePath("one.pdf"), Single, "1");
  l->PRINTIT();
  const auto sheet = testutil::pdfWords(dir.filePath("sheet.pdf"));
  const auto one = testutil::pdfWords(dir.filePath("one.pdf"));
  ASSERT_EQ(sheet.size(), 1u);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(sheet[0].width, 279.4 / 25.4 * kPt, 1.0);
  EXPECT_NEAR(sheet[0].height, 215.9 / 25.4 * kPt, 1.0);
  EXPECT_NEAR(std::min(one[0].width, one[0].height), 107.9 / 25.4 * kPt, 1.0);
  EXPECT_NEAR(std::max(one[0].width, one[0].height), 215.9 / 25.4 * kPt, 1.0);
}

// A single hanger goes on a page as wide as one copy: the whole copy stands on it, from its
// left edge to its right, whatever place slot 1 has on the two-up sheet.
TEST_F(HangerPrint, ASingleHangerStandsWholeOnItsPage) {
  struct Case {
    const char* parameter;
    double subw, subh;
  };
  // Slot 1 at 1 in (HA01, HA06 landscape) and at a quarter inch (HA03).
  for (const Case& c : {Case{"HA010", 4.0, 10.0}, Case{"HA030", 4.25, 11.0}, Case{"HA060", 4.25, 8.0}}) {
    HANGERS* d = openNew(QString::fromLatin1(c.parameter));
    ASSERT_NE(d, nullptr) << c.parameter;
    // A word at each side edge of the copy and one towards its top (HA03's copy, as tall as
    // its sheet but placed a quarter inch up, loses its top quarter inch on every sheet).
    const int width = d->NENDX(), height = d->NTOPY();
    const struct {
      int slot, x, y;
      const char* word;
    } words[] = {{1, 4, height / 2, "West"}, {2, width - 70, height / 2, "East"}, {3, width / 2 - 30, height - 80, "Top"}};
    for (const auto& w : words) {
      Descriptor b = Descriptor::newTextBlock(0, 0);
      b.setGeometry(w.x, w.y, 66, 30);
      d->DOC.ALAYOUT[w.slot].descriptor = b;
      d->DOC.ALAYOUT[w.slot].text =
          QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 %1\\par}").arg(QLatin1String(w.word));
    }
    d->RELOAD_();
    d->EDITLAYOUT();
    const QString pdf = dir.filePath(QStringLiteral("single-%1.pdf").arg(QLatin1String(c.parameter)));
    answerPrint(pdf, Single, "1");
    d->PRINTIT();
    const auto pages = testutil::pdfWords(pdf);
    ASSERT_EQ(pages.size(), 1u) << c.parameter;
    const testutil::PdfPage& page = pages[0];
    // The page is one copy wide (portrait or turned).
    EXPECT_NEAR(std::min(page.width, page.height), c.subw * kPt, 1.0) << c.parameter;
    ASSERT_EQ(page.words.size(), 3u) << c.parameter;
    for (const auto& w : page.words) {
      EXPECT_GE(w.xMin, 0) << c.parameter << " " << w.text.toStdString();
      EXPECT_LE(w.xMax, page.width) << c.parameter << " " << w.text.toStdString();
      EXPECT_GE(w.yMin, 0) << c.parameter << " " << w.text.toStdString();
      EXPECT_LE(w.yMax, page.height) << c.parameter << " " << w.text.toStdString();
    }
    choose("PUSHBUTTON4");
    closeUnsaved(d);
  }
}
