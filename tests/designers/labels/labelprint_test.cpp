// Plain label sheets printed into PDF files through the print command: thirty labels on
// the label grid, the default lift and the adjustments that replace it, whole sheets.

#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <gtest/gtest.h>

#include "labelshell.h"

#include "designers/labels/print/laprinter.h"
#include "draw/recording.h"
#include "print/printingdevice.h"
#include "designers/labels/laprintdlg.h"
#include "shell/mytoolbar.h"
#include "support/pdfwords.h"
#include "support/testutil.h"

using namespace designers;
using layouts::Descriptor;
using layouts::FormatArray;

namespace {

constexpr double kPt = 72.0;
constexpr double kTol = 0.72;  // 0.01 inch

class LabelPrint : public LabelShell {
 protected:
  // The shell read its empty preferences table; the cases start from the program's own
  // choices: edge-justified feed, right edge first, paper size left alone.
  void SetUp() override {
    LabelShell::SetUp();
    layouts::SETDEFAULTPREFERENCES();
  }

  // A new label with the word "Ann" in a block near its top-left corner.
  LABELS* openWithWord(const QString& form = QStringLiteral("LA01")) {
    LABELS* d = openNew(form);
    if (!d) return nullptr;
    Descriptor b = Descriptor::newTextBlock(0, 0);
    b.setGeometry(20, 60, 200, 50);
    d->DOC.ALAYOUT[1].descriptor = b;
    d->DOC.ALAYOUT[1].text = rtf("Ann");
    d->RELOAD_();
    d->EDITLAYOUT();
    return d;
  }

  // The label print dialog's answer: the PDF file through "&Setup", the quantity, "&Print".
  void answerPrint(const QString& pdf, const QString& quantity, QString* proposed = nullptr,
                   int* sheets = nullptr) {
    asker.answerDialog([=, this](QDialog& q) {
      auto& p = dynamic_cast<designers::LAPRINTDLG&>(q);
      EXPECT_EQ(p.windowTitle(), "Print Labels");
      asker.answerDialog([pdf](QDialog& setup) {
        auto& s = dynamic_cast<QPrintDialog&>(setup);
        s.printer()->setOutputFormat(QPrinter::PdfFormat);
        s.printer()->setOutputFileName(pdf);
        return 1;
      });
      p.PUSHBUTTON2->click();
      if (proposed) *proposed = p.SINGLELINEEDIT1->text().trimmed();
      p.SINGLELINEEDIT1->setText(quantity);
      p.PUSHBUTTON1->click();
      if (sheets) *sheets = p.device().COPIES();
      return p.result();
    });
  }

  // Where "Ann" lies in one label played at (1 in, 1 in) at the label's size x `scale`,
  // relative to that corner.
  QPointF reference(LABELS* d, double scale = 1.0) {
    print::PRINTINGDEVICE device;
    device.setPdfFile(dir.filePath("reference.pdf"));
    {
      QPainter p(&device.printer());
      const double dpi = device.printer().logicalDpiX();
      d->METAGET()->play(p, QRectF(dpi, dpi, 2.625 * scale * dpi, 1.0 * scale * dpi));
    }
    const auto pages = testutil::pdfWords(dir.filePath("reference.pdf"));
    if (!pages.empty())
      for (const auto& w : pages.at(0).words)
        if (w.text == "Ann") return {w.xMin - kPt, w.yMin - kPt};
    ADD_FAILURE() << "no word in the reference";
    return {};
  }

  // The corners (inches: left, bottom above the page's bottom) of the labels printed on
  // `page`, by where their words lie; the label 1 inch x `scale` high.
  static std::vector<QPointF> corners(const testutil::PdfPage& page, QPointF ref, double scale = 1.0) {
    std::vector<QPointF> out;
    for (const auto& w : page.words)
      if (w.text == "Ann")
        out.push_back({(w.xMin - ref.x()) / kPt, page.height / kPt - (w.yMin - ref.y()) / kPt - scale});
    return out;
  }
};

// Every grid position plus the shifts, on the paper (inches): the grid starts at the
// printable area's corner, a quarter inch inside the paper's.
std::vector<QPointF> gridAt(double h, double v) {
  std::vector<QPointF> out;
  for (const QPointF& p : labelGrid(LabelOrder::BottomRowFirst)) out.push_back(p + QPointF(0.25 + h, 0.25 + v));
  return out;
}

// Compares two sets of corners within 0.01 inch, in any order.
void expectCorners(std::vector<QPointF> got, std::vector<QPointF> want, const char* what) {
  auto less = [](QPointF a, QPointF b) {
    return std::round(a.y() * 100) != std::round(b.y() * 100) ? a.y() < b.y() : a.x() < b.x();
  };
  std::sort(got.begin(), got.end(), less);
  std::sort(want.begin(), want.end(), less);
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x(), want[i].x(), 0.01) << what << " label " << i;
    EXPECT_NEAR(got[i].y(), want[i].y(), 0.01) << what << " label " << i;
  }
}

}  // namespace

TEST_F(LabelPrint, ThirtyOneLabelsPrintTwoWholeSheetsOnTheGridLiftedAThirdOfAnInch) {
  LABELS* d = openWithWord();
  ASSERT_NE(d, nullptr);
  const QPointF ref = reference(d);
  // The recording is the form's canvas: no scroll-bar allowance reaches the paper.
  EXPECT_EQ(d->METAGET()->canvasSize(), QSize(336, 128));
  QString proposed;
  int sheets = 0;
  answerPrint(dir.filePath("plain.pdf"), QStringLiteral("31"), &proposed, &sheets);
  shell->shellToolBar()->button(13117)->click();
  EXPECT_EQ(proposed, "30");
  EXPECT_EQ(sheets, 2);
  EXPECT_EQ(d->NCARDS, 31);
  EXPECT_EQ(d->NMODE, Designer::PreviewMode);
  const auto pages = testutil::pdfWords(dir.filePath("plain.pdf"));
  ASSERT_EQ(pages.size(), 2u);
  for (const auto& page : pages) {
    EXPECT_EQ(page.words.size(), 30u);
    expectCorners(corners(page, ref), gridAt(0, LABELS::kDefaultLift), "plain");
  }
  // On the paper: label 1 a quarter inch from the left edge and 0.6 inch up (the printable
  // area's corner plus the lift), label 3 5.5 inches right, label 28 9 inches up.
  const auto first = corners(pages[0], ref);
  auto near = [&](double x, double y) {
    return std::any_of(first.begin(), first.end(),
                       [&](QPointF p) { return std::abs(p.x() - x) < 0.01 && std::abs(p.y() - y) < 0.01; });
  };
  EXPECT_TRUE(near(0.25, 0.6));
  EXPECT_TRUE(near(5.75, 0.6));
  EXPECT_TRUE(near(0.25, 9.6));
}

TEST_F(LabelPrint, AValidVerticalAdjustmentReplacesTheLiftAndTheScaleKeepsTheCorner) {
  LABELS* d = openWithWord();
  ASSERT_NE(d, nullptr);
  struct Case {
    int nhadj, nvadj, nsadj;
    double h, v, scale;
  };
  const Case cases[] = {
      {0, 1, 0, 0, 0.03125, 1.0},    // replaces, not 0.38125
      {8, 0, 0, 0.25, 0.35, 1.0},    // zero keeps the lift
      {0, 65, 21, 0, 0.35, 1.0},     // out of range: ignored
      {0, 16, 20, 0, 0.5, 1.2},      // 1.2 times the size, the corner kept
  };
  int run = 0;
  for (const Case& c : cases) {
    d->DOC.APRINTS[FormatArray::XDEV] = c.nhadj;
    d->DOC.APRINTS[FormatArray::YDEV] = c.nvadj;
    d->DOC.APRINTS[FormatArray::SDEV] = c.nsadj;
    const QString pdf = dir.filePath(QStringLiteral("adj%1.pdf").arg(run++));
    answerPrint(pdf, QStringLiteral("30"));
    d->PRINTIT();
    const auto pages = testutil::pdfWords(pdf);
    ASSERT_EQ(pages.size(), 1u) << run;
    expectCorners(corners(pages[0], reference(d, c.scale), c.scale), gridAt(c.h, c.v),
                  QStringLiteral("case %1").arg(run).toLatin1().constData());
  }
}

TEST_F(LabelPrint, TheDialogProposesTheFormsCountUpToThirtyAndRefusesNoLabels) {
  struct Case {
    const char* form;
    const char* proposal;
  };
  for (const Case c : {Case{"LA01", "30"}, Case{"LA02", "1"}, Case{"LA03", "1"}}) {
    LABELS* d = openWithWord(QString::fromLatin1(c.form));
    ASSERT_NE(d, nullptr) << c.form;
    const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.form)));
    QString proposed;
    asker.answerDialog([&](QDialog& q) {
      auto& p = dynamic_cast<designers::LAPRINTDLG&>(q);
      proposed = p.SINGLELINEEDIT1->text().trimmed();
      asker.answerDialog([pdf](QDialog& setup) {
        dynamic_cast<QPrintDialog&>(setup).printer()->setOutputFileName(pdf);
        return 1;
      });
      p.PUSHBUTTON2->click();
      // No labels: refused with a message, the dialog stays; then Cancel.
      p.SINGLELINEEDIT1->setText(QStringLiteral("0"));
      asker.answer(gui::Ok);
      p.PUSHBUTTON1->click();
      p.PUSHBUTTON3->click();
      return p.result();
    });
    d->PRINTIT();
    EXPECT_EQ(proposed, c.proposal) << c.form;
    EXPECT_EQ(asker.asked.back().kind, "message");
    EXPECT_EQ(d->NMODE, Designer::SelectMode);  // a cancelled print leaves the mode alone
    EXPECT_FALSE(QFile::exists(pdf));
    choose("PUSHBUTTON4");
    closeUnsaved(d);
  }
}

TEST(LabelSlots, AcrossAtTheHorizontalResolutionUpAtTheVerticalInEitherOrder) {
  printing::SlotForm form;
  form.SUBW = 2.625;
  form.SUBH = 1.0;
  const draw::Dpi dpi{300, 600};
  constexpr int vertres = 6600;
  const auto bottomFirst = labelSlots(labelGrid(LabelOrder::BottomRowFirst), form, printing::adjustmentOf(0, 0, 0),
                                      dpi, vertres);
  ASSERT_EQ(bottomFirst.size(), 30u);
  // 2.625 in at 300 = 787 (truncated), 1 in at 600 = 600.
  EXPECT_EQ(bottomFirst[0], QRect(0, vertres - 600, 787, 600));
  EXPECT_EQ(bottomFirst[2], QRect(1650, vertres - 600, 787, 600));          // 5.5 in across at 300
  EXPECT_EQ(bottomFirst[27], QRect(0, vertres - (5400 + 600), 787, 600));  // 9 in up at 600
  const auto topFirst = labelSlots(labelGrid(LabelOrder::TopRowFirst), form, printing::adjustmentOf(20, -8, 16),
                                   dpi, vertres);
  ASSERT_EQ(topFirst.size(), 30u);
  // Row 9 first, left to right; shifts -0.25 in across, +0.5 in up; 1.2 times the size.
  const int w = int(2.625 * 300 * 1.2), h = int(1.0 * 600 * 1.2);
  EXPECT_EQ(topFirst[0], QRect(-75, vertres - (5400 + 300 + h), w, h));
  EXPECT_EQ(topFirst[1], QRect(825 - 75, vertres - (5400 + 300 + h), w, h));
  EXPECT_EQ(topFirst[3], QRect(-75, vertres - (4800 + 300 + h), w, h));
  EXPECT_EQ(topFirst[29], QRect(1650 - 75, vertres - (300 + h), w, h));
}
