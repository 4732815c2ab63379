#include "printrun/printcommand.h"
#include "designers/common/printlayout.h"

#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <array>
#include <gtest/gtest.h>

#include "printrun/designerprinter.h"
#include "gui/ask.h"
#include "layouts/preferences.h"
#include "print/printingdevice.h"
#include "printrun/printowner.h"
#include "designers/bookmarks/bkprintdlg.h"
#include "support/pdfwords.h"

using namespace designers;

namespace {

constexpr double kPt = 72.0;
constexpr double kTol = 0.72;  // 0.01 inch

// A designer window as the print command sees it: a 5-up bookmark form of 2 x 6.5 inch
// copies on a Letter sheet, and a layout of one text.
class Designer : public printing::PrintOwner, public PrintHooks {
 public:
  Designer() {
    for (auto& v : a) v = 0;
    const double x[5] = {0.25, 1.85, 3.45, 5.05, 6.65};
    for (int i = 0; i < 5; ++i) {
      a[size_t(2 * i)] = x[i];
      a[size_t(2 * i + 1)] = 2.0;
    }
    a[21 - 1] = QStringLiteral("P");
    a[22 - 1] = 11.0;
    a[23 - 1] = 8.5;
    a[24 - 1] = 6.5;
    a[25 - 1] = 2.0;
    a[26 - 1] = 5;
  }
  QWidget* dialogParent() override { return &w; }
  QVariant formatEntry(int entry) const override { return a.at(size_t(entry - 1)); }
  void setFormatEntry(int entry, const QVariant& v) override { a.at(size_t(entry - 1)) = v; }
  QString formatId() const override { return QStringLiteral("BK01"); }
  void UPFORMAT() override {}
  std::optional<printing::PrintRequest> printDialog(printing::PrintOwner& owner,
                                                    print::PRINTINGDEVICE& device) override {
    designers::BKPRINTDLG dialog(owner, &device);
    if (gui::asker().dialog(dialog) != 1 || dialog.RESULT() != 1) return std::nullopt;
    return static_cast<const printing::PrintRequest&>(dialog);
  }
  std::unique_ptr<printing::NupPrinter> makePrinter(print::PageDevice& device, const PrintSetup& setup) override {
    return std::make_unique<DesignerPrinter>(device, setup, [this](const CopyContext&) { return METAGET(); });
  }
  QString printJobName() const override { return QStringLiteral("Bookmarks"); }
  void FORMVIEW() override {
    if (onPreview) onPreview();
  }
  std::unique_ptr<draw::Recording> METAGET() {
    ++made;
    auto rec = std::make_unique<draw::Recording>(QSize(144, 576), 96);
    QPainter p(rec.get());
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(12);
    p.setFont(f);
    p.drawText(QPointF(0, 576), QStringLiteral("Copy"));
    return rec;
  }

  QWidget w;
  std::array<QVariant, 32> a;
  int made = 0;
  std::function<void()> onPreview;
};

std::vector<double> copyLefts(const testutil::PdfPage& page) {
  std::vector<double> out;
  for (const auto& w : page.words)
    if (w.text == "Copy") out.push_back(w.xMin);
  std::sort(out.begin(), out.end());
  return out;
}

// Answers the print dialog with `count` and the adjustments, then "&Print".
void answerPrint(gui::ScriptedAsker& asker, const QString& count, int nhadj = 0, int nsadj = 0) {
  asker.answerDialog([=](QDialog& q) {
    auto& d = dynamic_cast<designers::BKPRINTDLG&>(q);
    d.SINGLELINEEDIT1->setText(count);
    d.NHADJ = nhadj;
    d.NSADJ = nsadj;
    d.PUSHBUTTON1->click();
    return d.result();
  });
}

}  // namespace

TEST(PaperCorrection, ShiftsForSheetsSmallerThanThePaperOrSetsThePaper) {
  struct Case {
    PaperFeed feed;
    PaperCorrection want;
  } cases[] = {
      // landscape 8 x 3, right edge first, edge-justified feed
      {{true, 8.0, 3.0, false, true, true}, {3.0, 5.5}},
      // ... centred feed
      {{true, 8.0, 3.0, false, true, false}, {3.0, 2.75}},
      // ... left edge first: nothing
      {{true, 8.0, 3.0, false, false, true}, {0, 0}},
      // portrait 2.5 wide x 8 high, centred feed
      {{false, 2.5, 8.0, false, true, false}, {3.0, 3.0}},
      // ... edge-justified feed: only the height
      {{false, 2.5, 8.0, false, true, true}, {0, 3.0}},
      // a sheet without sizes
      {{false, 0, 0, false, true, false}, {0, 0}},
      // the paper set to the sheet, no shift
      {{false, 2.5, 8.0, true, true, false}, {0, 0, true, 2032, 635}},
      {{true, 8.0, 3.0, true, true, true}, {0, 0, true, 2032, 762}},
  };
  for (const Case& c : cases) {
    const PaperCorrection got = paperCorrection(c.feed);
    EXPECT_DOUBLE_EQ(got.h, c.want.h);
    EXPECT_DOUBLE_EQ(got.v, c.want.v);
    EXPECT_EQ(got.setPaper, c.want.setPaper);
    EXPECT_EQ(got.length, c.want.length);
    EXPECT_EQ(got.width, c.want.width);
  }
}

TEST(BookmarkPrinter, SevenCopiesOnAFiveUpFormPrintTwoPagesFiveThenTwo) {
  QTemporaryDir dir;
  Designer owner;
  owner.NCARDS = 7;
  print::PRINTINGDEVICE d;
  d.setPdfFile(dir.filePath("seven.pdf"));
  PrintSetup setup;
  setup.jobName = QStringLiteral("Bookmarks");
  setup.form = printing::slotFormOf(owner);
  setup.copies = owner.NCARDS;
  setup.nform = 0;
  DesignerPrinter printer(d, setup, [&owner](const CopyContext&) { return owner.METAGET(); });
  EXPECT_EQ(printer.NFORM(), 1);
  ASSERT_TRUE(printer.START());
  EXPECT_EQ(owner.made, 7);
  const auto pages = testutil::pdfWords(dir.filePath("seven.pdf"));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(copyLefts(pages[0]).size(), 5u);
  EXPECT_EQ(copyLefts(pages[1]).size(), 2u);
}

// A run printed a job a sheet: each job prints one sheet of the run's copies and the next
// job takes up at the copy after the last one printed.
TEST(BookmarkPrinter, ASheetJobPrintsOneSheetAndTheNextJobTakesUpWhereItEnded) {
  QTemporaryDir dir;
  Designer owner;
  PlainCopies seven(7);
  PrintSetup setup;
  setup.jobName = QStringLiteral("Bookmarks");
  setup.form = printing::slotFormOf(owner);
  setup.source = &seven;
  setup.sheetJob = true;
  std::vector<int> recorded;
  const CopyRecorder record = [&](const CopyContext& copy) {
    recorded.push_back(copy.copy);
    return owner.METAGET();
  };
  const struct {
    int first;
    int printed;
  } jobs[] = {{0, 5}, {5, 2}};
  for (const auto& job : jobs) {
    print::PRINTINGDEVICE d;
    const QString pdf = dir.filePath(QStringLiteral("job%1.pdf").arg(job.first));
    d.setPdfFile(pdf);
    setup.first = job.first;
    setup.copies = 7 - job.first;
    DesignerPrinter printer(d, setup, record);
    ASSERT_TRUE(printer.START());
    EXPECT_EQ(printer.copiesPrinted(), job.printed);
    const auto pages = testutil::pdfWords(pdf);
    ASSERT_EQ(pages.size(), 1u) << "one sheet a job";
    EXPECT_EQ(copyLefts(pages[0]).size(), size_t(job.printed));
  }
  EXPECT_EQ(recorded, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(PrintCommand, PrintsTheCountAskedForWithTheAdjustmentAndPreviewModeFirst) {
  QTemporaryDir dir;
  layouts::SETDEFAULTPREFERENCES();
  Designer owner;
  print::PRINTINGDEVICE plainDevice, movedDevice;
  plainDevice.setPdfFile(dir.filePath("plain.pdf"));
  movedDevice.setPdfFile(dir.filePath("moved.pdf"));
  gui::ScriptedAsker asker;
  int previews = 0;
  answerPrint(asker, "6");
  owner.onPreview = [&] { ++previews; EXPECT_EQ(owner.made, 0); };
  EXPECT_TRUE(printLayout(owner, owner, &plainDevice));
  EXPECT_EQ(owner.NCARDS, 6);
  answerPrint(asker, "5", 16);
  owner.onPreview = [&] { ++previews; };
  EXPECT_TRUE(printLayout(owner, owner, &movedDevice));
  EXPECT_EQ(previews, 2);
  EXPECT_EQ(owner.made, 11);
  const auto plain = testutil::pdfWords(dir.filePath("plain.pdf"));
  const auto moved = testutil::pdfWords(dir.filePath("moved.pdf"));
  ASSERT_EQ(plain.size(), 2u);
  ASSERT_EQ(moved.size(), 1u);
  const auto a = copyLefts(plain[0]);
  const auto b = copyLefts(moved[0]);
  ASSERT_EQ(a.size(), 5u);
  ASSERT_EQ(b.size(), 5u);
  // The inset rule: a quarter inch inside each slot of the form.
  const double x[5] = {0.5, 2.1, 3.7, 5.3, 6.9};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(a[i], x[i] * kPt, kTol);
    EXPECT_NEAR(b[i] - a[i], 0.5 * kPt, kTol);
  }
}

TEST(PrintCommand, ShiftsBeyondTwoInchesAreIgnoredAndASmallSheetIsCorrected) {
  QTemporaryDir dir;
  layouts::SETDEFAULTPREFERENCES();
  layouts::CURRENTPREFERENCES().LPMFEDGE = false;  // centred feed
  Designer owner;
  owner.a[23 - 1] = 7.5;  // a sheet an inch narrower than the paper moves half an inch right
  print::PRINTINGDEVICE d;
  d.setPdfFile(dir.filePath("small.pdf"));
  d.keepOwnPaper(true);  // a printer's letter paper: a PDF file would take the sheet's own
  gui::ScriptedAsker asker;
  answerPrint(asker, "1", 65);
  EXPECT_TRUE(printLayout(owner, owner, &d));
  layouts::SETDEFAULTPREFERENCES();
  const auto pages = testutil::pdfWords(dir.filePath("small.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  const auto lefts = copyLefts(pages[0]);
  ASSERT_EQ(lefts.size(), 1u);
  EXPECT_NEAR(lefts[0], (0.25 + 0.25 + 0.5) * kPt, kTol);
}

TEST(PrintCommand, ACancelledDialogPrintsNothingAndLeavesOneSheetsWorth) {
  layouts::SETDEFAULTPREFERENCES();
  Designer owner;
  owner.NCARDS = 40;
  gui::ScriptedAsker asker;
  asker.answerDialog([](QDialog& q) {
    auto& d = dynamic_cast<designers::BKPRINTDLG&>(q);
    EXPECT_EQ(d.SINGLELINEEDIT1->text().trimmed(), "5");
    d.PUSHBUTTON3->click();
    return d.result();
  });
  bool previewed = false;
  owner.onPreview = [&] { previewed = true; };
  EXPECT_FALSE(printLayout(owner, owner, nullptr));
  EXPECT_FALSE(previewed);
  EXPECT_EQ(owner.made, 0);
  EXPECT_EQ(owner.NCARDS, 5);
}

// A form whose copies leave no room to draw in says so and prints no blank sheets, on
// every rule: the inset rule's half inch and a copy of no width.
TEST(PrintCommand, AFormWithoutRoomForACopySaysSoAndPrintsNothing) {
  QTemporaryDir dir;
  layouts::SETDEFAULTPREFERENCES();
  for (const double width : {0.0, 0.4}) {
    Designer owner;
    owner.a[25 - 1] = width;
    print::PRINTINGDEVICE d;
    const QString pdf = dir.filePath(QStringLiteral("room%1.pdf").arg(width));
    d.setPdfFile(pdf);
    gui::ScriptedAsker asker;
    answerPrint(asker, "3");
    EXPECT_FALSE(printLayout(owner, owner, &d)) << width;
    EXPECT_EQ(owner.made, 0) << width;
    EXPECT_FALSE(QFile::exists(pdf)) << width;
    ASSERT_FALSE(asker.asked.empty());
    EXPECT_EQ(asker.asked.back().text, QString::fromLatin1(kNoRoomText)) << width;
  }
}

// A PDF page is the form's sheet, as it stands, for the run only: the device's own paper
// comes back after it.
TEST(PrintCommand, APdfPageIsTheSheetForTheRunOnly) {
  QTemporaryDir dir;
  layouts::SETDEFAULTPREFERENCES();
  Designer owner;
  owner.a[21 - 1] = QStringLiteral("L");
  owner.a[22 - 1] = 4.125;
  owner.a[23 - 1] = 9.5;
  print::PRINTINGDEVICE d;
  d.setPdfFile(dir.filePath("sheet.pdf"));
  gui::ScriptedAsker asker;
  answerPrint(asker, "1");
  EXPECT_TRUE(printLayout(owner, owner, &d));
  const auto pages = testutil::pdfWords(dir.filePath("sheet.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].width, 9.5 * kPt, 1);
  EXPECT_NEAR(pages[0].height, 4.125 * kPt, 1);
  EXPECT_EQ(d.printer().pageLayout().pageSize().id(), QPageSize::Letter);
}
