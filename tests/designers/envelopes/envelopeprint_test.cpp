// Envelopes printed into PDF files through the print command: the inset slot rule for an
// adjusted envelope on a letter sheet, the print adjustment and its limits, the feed
// correction or the paper set to the envelope, and quantities that print nothing.

#include <QPrintDialog>
#include <QPrinter>
#include <gtest/gtest.h>

#include "envelopeshell.h"

#include "printrun/printcommand.h"
#include "draw/recording.h"
#include "print/printingdevice.h"
#include "printrun/placement.h"
#include "designers/envelopes/enprintdlg.h"
#include "shell/mytoolbar.h"
#include "support/pdfwords.h"
#include "support/testutil.h"

using namespace designers;
using layouts::Descriptor;
using layouts::FormatArray;

namespace {

constexpr double kPt = 72.0;
constexpr double kTol = 0.72;  // 0.01 inch
constexpr int kPrintButton = 13117;

class EnvelopePrint : public EnvelopeShell {
 protected:
  // The program's own preferences: edge-justified feed, right edge first, paper left alone.
  void SetUp() override {
    EnvelopeShell::SetUp();
    layouts::SETDEFAULTPREFERENCES();
  }
  void TearDown() override {
    layouts::SETDEFAULTPREFERENCES();
    EnvelopeShell::TearDown();
  }

  // A new layout of form `form` with the word "Env" in a block at (100, 200).
  ENVELOPES* openWithWord(const QString& form) {
    ENVELOPES* d = openNew(form);
    if (!d) return nullptr;
    Descriptor b = Descriptor::newTextBlock(0, 0);
    b.setGeometry(100, 200, 200, 60);
    d->DOC.ALAYOUT[1].descriptor = b;
    d->DOC.ALAYOUT[1].text = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Env\\par}");
    d->RELOAD_();
    d->EDITLAYOUT();
    return d;
  }

  // The print dialog's answer: the PDF file (at `dpi` when given) through "&Setup", the
  // quantity, "&Print". The quantity the dialog proposed goes to `proposed`.
  void answerPrint(const QString& pdf, const QString& quantity, int dpi = 0, int* proposed = nullptr) {
    asker.answerDialog([=, this](QDialog& q) {
      auto& p = dynamic_cast<designers::ENPRINTDLG&>(q);
      EXPECT_EQ(p.windowTitle(), "Print Envelopes");
      asker.answerDialog([pdf, dpi](QDialog& setup) {
        QPrinter* printer = dynamic_cast<QPrintDialog&>(setup).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        if (dpi) printer->setResolution(dpi);
        return 1;
      });
      p.PUSHBUTTON2->click();
      if (proposed) *proposed = p.SINGLELINEEDIT1->text().trimmed().toInt();
      p.SINGLELINEEDIT1->setText(quantity);
      p.PUSHBUTTON1->click();
      return p.result();
    });
  }
  void printThroughToolBar() { shell->shellToolBar()->button(kPrintButton)->click(); }

  // Where "Env" lies when a copy of `d` is played into `rect` (device pixels) of a letter
  // page at `dpi`.
  testutil::PdfWord reference(ENVELOPES* d, const QRect& rect, int dpi) {
    print::PRINTINGDEVICE device;
    device.setPdfFile(dir.filePath("reference.pdf"));
    device.printer().setResolution(dpi);
    {
      QPainter p(&device.printer());
      d->METAGET()->play(p, QRectF(rect));
    }
    return word(dir.filePath("reference.pdf"));
  }
  // The one word of a one-page PDF.
  static testutil::PdfWord word(const QString& pdf, testutil::PdfPage* page = nullptr) {
    const auto pages = testutil::pdfWords(pdf);
    EXPECT_EQ(pages.size(), 1u) << pdf.toStdString();
    if (pages.empty() || pages[0].words.size() != 1) {
      ADD_FAILURE() << "not one word in " << pdf.toStdString();
      return {};
    }
    if (page) *page = pages[0];
    return pages[0].words[0];
  }
};

}  // namespace

TEST_F(EnvelopePrint, AnAdjustedEnvelopeOnALetterSheetFillsItsInsetRectangle) {
  // 600 dpi on a letter sheet: H = 6600. The form places the envelope at (1.0, 0.5) and
  // keeps 3 steps right and 20 % smaller.
  ENVELOPES* d = openWithWord(QStringLiteral("EN02"));
  ASSERT_NE(d, nullptr);
  const QString pdf = dir.filePath("adjusted.pdf");
  int proposed = 0;
  answerPrint(pdf, QStringLiteral("1"), 600, &proposed);
  printThroughToolBar();
  EXPECT_EQ(proposed, 1);
  EXPECT_EQ(d->NCARDS, 1);
  EXPECT_EQ(d->NMODE, Designer::PreviewMode);

  // left 656, top 4560, right 4976, bottom 6300 measured with H = 6600 from the paper's
  // bottom; on the paper the printable area begins 150 pixels (a quarter inch) inside each
  // edge, so the rectangle stands 150 pixels right and 150 up.
  const auto expected = reference(d, QRect(QPoint(656 + 150, 4560 - 150), QPoint(4976 + 150 - 1, 6300 - 150 - 1)), 600);
  testutil::PdfPage page;
  const auto printed = word(pdf, &page);
  EXPECT_NEAR(page.width, 8.5 * kPt, 0.1);
  EXPECT_NEAR(page.height, 11.0 * kPt, 0.1);
  // One device pixel is 0.12 point: the word lands where the rectangle puts it, to the pixel.
  EXPECT_NEAR(printed.xMin, expected.xMin, 0.05);
  EXPECT_NEAR(printed.yMin, expected.yMin, 0.05);
  EXPECT_NEAR(printed.xMax, expected.xMax, 0.05);
  EXPECT_NEAR(printed.yMax, expected.yMax, 0.05);
}

TEST_F(EnvelopePrint, TheAdjustmentMovesAndScalesWithinItsLimits) {
  ENVELOPES* d = openWithWord(QStringLiteral("EN01"));
  ASSERT_NE(d, nullptr);
  // A printer's letter paper, on which a shift of two inches stays on the paper.
  shell->PRINTER()->keepOwnPaper(true);
  struct Case {
    int nhadj, nvadj, nsadj;
    double right, down;  // inches the word moves against the unadjusted print
    double size;         // the word's width against the unadjusted print
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 1.0},       {64, 0, 0, 2.0, 0, 1.0},     {65, 0, 0, 0, 0, 1.0},
      {40, 0, 0, 1.25, 0, 1.0},   {-64, 0, 0, -2.0, 0, 1.0},   {0, -16, 0, 0, 0.5, 1.0},
      {0, 65, 0, 0, 0, 1.0},      {0, 0, 25, 0, 0, 1.0},       {0, 0, -20, 0, 0, 0.8},
  };
  testutil::PdfWord base;
  int run = 0;
  for (const Case& c : cases) {
    // The print dialog starts from the form's kept adjustment.
    d->DOC.APRINTS[28] = c.nhadj;
    d->DOC.APRINTS[29] = c.nvadj;
    d->DOC.APRINTS[30] = c.nsadj;
    const QString pdf = dir.filePath(QStringLiteral("adjust%1.pdf").arg(run++));
    answerPrint(pdf, QStringLiteral("1"));
    d->PRINTIT();
    const auto w = word(pdf);
    if (run == 1) base = w;
    EXPECT_NEAR((w.xMax - w.xMin) / (base.xMax - base.xMin), c.size, 0.01) << c.nsadj;
    if (c.size != 1.0) continue;  // scaled about the slot's corner: the word moves with it
    EXPECT_NEAR(w.xMin - base.xMin, c.right * kPt, kTol) << c.nhadj << " " << c.nvadj << " " << c.nsadj;
    EXPECT_NEAR(w.yMin - base.yMin, c.down * kPt, kTol) << c.nvadj;
  }
}

TEST_F(EnvelopePrint, TheEnvelopeIsFedBesideTheSheetOrOnPaperOfItsOwnSize) {
  ENVELOPES* d = openWithWord(QStringLiteral("EN01"));  // 9.5 x 4.125 in, landscape, at (0.25, 0.25)
  ASSERT_NE(d, nullptr);
  const int dpi = 1200;
  // The slot of a copy at (1 in, 1 in): 9.0 x 3.625 in.
  const auto ref = reference(d, QRect(dpi, dpi, 9 * dpi, int(3.625 * dpi)), dpi);
  const double dx = ref.xMin - kPt, dy = ref.yMin - kPt;
  struct Case {
    bool ownPaper;  // a printer's letter paper; else a PDF file, whose page is the sheet
    bool setSize, rightEdge, edgeFeed;
    double width, height;  // the page, points
    double h, v;           // the feed's shift, inches
  };
  const double letterW = 11.0 * kPt, letterH = 8.5 * kPt;
  // 2413 x 1047 tenths of a millimetre, turned to landscape.
  const double envelopeW = 241.3 / 25.4 * kPt, envelopeH = 104.7 / 25.4 * kPt;
  const Case cases[] = {
      {true, false, true, true, letterW, letterH, 1.5, 4.375},
      {true, false, true, false, letterW, letterH, 1.5, 2.1875},
      {true, false, false, true, letterW, letterH, 0, 0},
      {true, true, true, true, envelopeW, envelopeH, 0, 0},
      {false, false, true, true, envelopeW, envelopeH, 0, 0},
      {false, false, false, false, envelopeW, envelopeH, 0, 0},
  };
  // The paper set for it, to the tenth of a millimetre.
  PaperFeed feed;
  feed.landscape = true;
  feed.FWID = 9.5;
  feed.FHIG = 4.125;
  feed.LPSETSIZ = true;
  const PaperCorrection paper = paperCorrection(feed);
  EXPECT_TRUE(paper.setPaper);
  EXPECT_EQ(paper.length, 2413);
  EXPECT_EQ(paper.width, 1047);
  EXPECT_EQ(paper.h, 0);
  EXPECT_EQ(paper.v, 0);
  int run = 0;
  for (const Case& c : cases) {
    shell->PRINTER()->keepOwnPaper(c.ownPaper);
    layouts::CURRENTPREFERENCES().LPSETSIZ = c.setSize;
    layouts::CURRENTPREFERENCES().LRITEDGE = c.rightEdge;
    layouts::CURRENTPREFERENCES().LPMFEDGE = c.edgeFeed;
    const QString pdf = dir.filePath(QStringLiteral("feed%1.pdf").arg(run++));
    answerPrint(pdf, QStringLiteral("1"), dpi);
    d->PRINTIT();
    testutil::PdfPage page;
    const auto w = word(pdf, &page);
    // The PDF's page measures whole points.
    EXPECT_NEAR(page.width, c.width, 0.5) << run;
    EXPECT_NEAR(page.height, c.height, 0.5) << run;
    // The inset rule: the copy a quarter inch inside its form place at (0.25, 0.25).
    EXPECT_NEAR(w.xMin, (0.5 + c.h) * kPt + dx, kTol) << run;
    EXPECT_NEAR(w.yMin, page.height - (0.5 + c.v + 3.625) * kPt + dy, kTol) << run;
  }
}

TEST_F(EnvelopePrint, AQuantityBelowOneIsRefusedAndNothingPrints) {
  ENVELOPES* d = openWithWord(QStringLiteral("EN01"));
  ASSERT_NE(d, nullptr);
  const QString pdf = dir.filePath("none.pdf");
  for (const char* quantity : {"0", "", "-2", "x"}) {
    asker.asked.clear();
    asker.answerDialog([&](QDialog& q) {
      auto& p = dynamic_cast<designers::ENPRINTDLG&>(q);
      asker.answerDialog([pdf](QDialog& setup) {
        dynamic_cast<QPrintDialog&>(setup).printer()->setOutputFileName(pdf);
        return 1;
      });
      p.PUSHBUTTON2->click();
      p.SINGLELINEEDIT1->setText(QString::fromLatin1(quantity));
      asker.answer(gui::Ok);
      p.PUSHBUTTON1->click();
      EXPECT_NE(p.RESULT(), 1) << quantity;  // refused: the dialog stays
      p.PUSHBUTTON3->click();
      return p.result();
    });
    printThroughToolBar();
    ASSERT_EQ(asker.asked.size(), 3u) << quantity;
    EXPECT_EQ(asker.asked[2].kind, "message");
    EXPECT_EQ(asker.asked[2].caption, printing::kCountCaption);
    EXPECT_EQ(d->NMODE, Designer::SelectMode) << quantity;  // a cancelled print leaves the mode alone
    EXPECT_EQ(d->NCARDS, 1) << quantity;
    EXPECT_FALSE(QFile::exists(pdf)) << quantity;
  }
}

TEST_F(EnvelopePrint, AFormWithoutAValidCountPrintsOneEnvelopeASheet) {
  ENVELOPES* d = openWithWord(QStringLiteral("EN03"));  // copies per sheet 11
  ASSERT_NE(d, nullptr);
  const QString pdf = dir.filePath("eleven.pdf");
  int proposed = 0;
  answerPrint(pdf, QStringLiteral("2"), 0, &proposed);
  d->PRINTIT();
  EXPECT_EQ(proposed, 1);
  const auto pages = testutil::pdfWords(pdf);
  ASSERT_EQ(pages.size(), 2u);
  for (const auto& p : pages) EXPECT_EQ(p.words.size(), 1u);
}

TEST(EnvelopeSlots, AcrossAtTheHorizontalResolutionUpAtTheVertical) {
  // A #10 envelope at (1.0, 0.5) inches, kept 3 steps right and 20 % smaller, on a printer
  // of 1200 x 600 dpi: x and its shift are measured across, y and the height up.
  printing::SlotForm form;
  form.X[0] = 1.0;
  form.Y[0] = 0.5;
  form.SUBW = 9.5;
  form.SUBH = 4.125;
  form.NSUB = 1;
  const auto rects = printing::insetSlots(form, printing::adjustmentOf(-20, 3, 0), draw::Dpi{1200, 600}, 6600);
  ASSERT_EQ(rects.size(), 1u);
  // x = 1200 + Int(112.5); right = x + Int(9.0 x 1200 x 0.8); top = 6600 - (300 + Int(3.625 x 600 x 0.8)).
  EXPECT_EQ(rects[0], QRect(QPoint(1312, 4560), QPoint(1312 + 8640 - 1, 6300 - 1)));
}
