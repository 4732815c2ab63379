#include "printrun/nupprinter.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "gui/ask.h"
#include "print/printingdevice.h"
#include "printing/printabort.h"
#include "support/pdfwords.h"
#include "support/testutil.h"
#include "testowner.h"

using namespace printing;

namespace {

constexpr double kPt = 72.0;   // points per inch
constexpr double kTol = 0.72;  // 0.01 inch
const QPointF kTextAt(12, 60);  // the text's baseline origin on the canvas, pixels at 96 dpi

QFont designFont() {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSize(12);
  return f;
}

// A 5-up form of 2 x 6.5 inch copies: each copy is drawn 1.5 x 6 inches, so a canvas of
// 144 x 576 pixels prints at its design size.
SlotForm fiveUp() {
  SlotForm f;
  f.NSUB = 5;
  f.X = {0.25, 1.85, 3.45, 5.05, 6.65};
  f.Y = {2.0, 2.0, 2.0, 2.0, 2.0};
  f.SUBW = 2.0;
  f.SUBH = 6.5;
  return f;
}

// The design: a text, a turned text and a picture.
std::unique_ptr<draw::Recording> design() {
  auto rec = std::make_unique<draw::Recording>(QSize(144, 576), 96);
  QPainter p(rec.get());
  QImage picture(30, 30, QImage::Format_RGB32);
  picture.fill(QColor(220, 0, 0));
  p.drawImage(QRectF(20, 200, 60, 60), picture);
  // A second picture ANDed over it: its blue half darkens the red, its white half leaves
  // what lies below.
  QImage mask(30, 30, QImage::Format_RGB32);
  mask.fill(Qt::white);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 15; ++x) mask.setPixelColor(x, y, QColor(0, 0, 220));
  p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  p.drawImage(QRectF(50, 200, 60, 60), mask);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setFont(designFont());
  p.drawText(kTextAt, QStringLiteral("Copy"));
  p.save();
  p.translate(120, 300);
  p.rotate(90);
  p.drawText(QPointF(0, 0), QStringLiteral("Turned"));
  p.restore();
  return rec;
}

class DesignPrinter : public NupPrinter {
 public:
  using NupPrinter::NupPrinter;
  int made = 0;
  std::function<void(int)> onCopy;

 protected:
  std::unique_ptr<draw::Recording> METAGET() override {
    ++made;
    if (onCopy) onCopy(made);
    return design();
  }
};

std::vector<testutil::PdfWord> wordsNamed(const testutil::PdfPage& page, const QString& text) {
  std::vector<testutil::PdfWord> out;
  for (const auto& w : page.words)
    if (w.text == text) out.push_back(w);
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
  return out;
}

// The box of the design's text drawn straight onto a page at (1 in, 1 in): its offsets
// from the origin give where every copy's text must lie and how large.
testutil::PdfWord reference(const QString& dir) {
  print::PRINTINGDEVICE d;
  d.setPdfFile(dir + "/reference.pdf");
  {
    QPainter p(&d.printer());
    const double dpi = d.printer().logicalDpiY();
    p.setFont(designFont());
    p.drawText(QPointF(dpi, dpi), QStringLiteral("Copy"));
  }
  const auto pages = testutil::pdfWords(dir + "/reference.pdf");
  return pages.at(0).words.at(0);
}

std::vector<testutil::PdfPage> printRun(const QString& path, int copies, int nhadj, int nsadj) {
  print::PRINTINGDEVICE d;
  d.setPdfFile(path);
  d.COPIES(sheetsFor(copies, 5));
  DesignPrinter printer("Bookmarks", d, fiveUp(), copies, adjustmentOf(nsadj, nhadj, 0));
  EXPECT_TRUE(printer.START());
  EXPECT_EQ(printer.made, copies);
  return testutil::pdfWords(path);
}

void expectCopiesInPlace(const testutil::PdfPage& page, const testutil::PdfWord& ref, int count, double h,
                         double s) {
  const auto words = wordsNamed(page, "Copy");
  ASSERT_EQ(int(words.size()), count);
  const SlotForm f = fiveUp();
  for (int i = 0; i < count; ++i) {
    // The slot's bottom-left corner on the paper (a quarter inch inside the form's place
    // for the copy), then the text origin scaled from it.
    const double left = (f.X[size_t(i)] + 0.25 + h) * kPt;
    const double bottom = (11.0 - 0.25 - f.Y[size_t(i)]) * kPt;
    const double ox = left + s * (kTextAt.x() / 96.0) * kPt;
    const double oy = bottom - s * ((576 - kTextAt.y()) / 96.0) * kPt;
    EXPECT_NEAR(words[size_t(i)].xMin, ox + s * (ref.xMin - kPt), kTol) << "copy " << i + 1;
    EXPECT_NEAR(words[size_t(i)].xMax, ox + s * (ref.xMax - kPt), kTol) << "copy " << i + 1;
    EXPECT_NEAR(words[size_t(i)].yMin, oy + s * (ref.yMin - kPt), kTol) << "copy " << i + 1;
    EXPECT_NEAR(words[size_t(i)].yMax, oy + s * (ref.yMax - kPt), kTol) << "copy " << i + 1;
  }
}

}  // namespace

TEST(NupPrinter, SevenCopiesOnAFiveUpFormFillTwoPagesAtTheFormsPositions) {
  QTemporaryDir dir;
  const auto ref = reference(dir.path());
  const auto pages = printRun(dir.filePath("seven.pdf"), 7, 0, 0);
  ASSERT_EQ(pages.size(), 2u);
  expectCopiesInPlace(pages[0], ref, 5, 0.0, 1.0);
  expectCopiesInPlace(pages[1], ref, 2, 0.0, 1.0);
  EXPECT_EQ(wordsNamed(pages[0], "Turned").size(), 5u);
  EXPECT_EQ(wordsNamed(pages[1], "Turned").size(), 2u);
}

TEST(NupPrinter, SixteenStepsMoveEveryCopyHalfAnInchRight) {
  QTemporaryDir dir;
  const auto ref = reference(dir.path());
  const auto plain = printRun(dir.filePath("plain.pdf"), 5, 0, 0);
  const auto moved = printRun(dir.filePath("moved.pdf"), 5, 16, 0);
  ASSERT_EQ(moved.size(), 1u);
  expectCopiesInPlace(moved[0], ref, 5, 0.5, 1.0);
  const auto a = wordsNamed(plain[0], "Copy");
  const auto b = wordsNamed(moved[0], "Copy");
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(b[i].xMin - a[i].xMin, 36.0, kTol);
    EXPECT_NEAR(b[i].yMin, a[i].yMin, kTol);
  }
}

TEST(NupPrinter, FivePercentScalesEveryCopyAboutItsBottomLeftCorner) {
  QTemporaryDir dir;
  const auto ref = reference(dir.path());
  const auto pages = printRun(dir.filePath("scaled.pdf"), 5, 0, 5);
  ASSERT_EQ(pages.size(), 1u);
  expectCopiesInPlace(pages[0], ref, 5, 0.0, 1.05);
}

// The picture layer prints where and as the screen shows it.
TEST(NupPrinter, PicturesPrintAsOnTheScreen) {
  QTemporaryDir dir;
  printRun(dir.filePath("picture.pdf"), 1, 0, 0);
  const auto r = testutil::run("pdftoppm", {"-r", "96", "-png", "-singlefile", dir.filePath("picture.pdf"),
                                            dir.filePath("page")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QImage page(dir.filePath("page.png"));
  ASSERT_FALSE(page.isNull());
  QImage screen(144, 576, QImage::Format_RGB32);
  screen.fill(Qt::white);
  {
    QPainter p(&screen);
    design()->play(p, QRectF(0, 0, 144, 576));
  }
  // Copy 1's canvas begins at (0.25 + 0.25 in, 11 - 2 - 0.25 - 6 in) on the page.
  const QPoint origin(48, 264);
  for (const QPoint at : {QPoint(35, 230), QPoint(22, 202), QPoint(65, 230), QPoint(95, 230), QPoint(50, 280)}) {
    const QColor a = screen.pixelColor(at);
    const QColor b = page.pixelColor(origin + at);
    EXPECT_NEAR(a.red(), b.red(), 40) << at.x() << "," << at.y();
    EXPECT_NEAR(a.green(), b.green(), 40) << at.x() << "," << at.y();
    EXPECT_NEAR(a.blue(), b.blue(), 40) << at.x() << "," << at.y();
  }
  EXPECT_EQ(screen.pixelColor(35, 230), QColor(220, 0, 0));
  EXPECT_EQ(screen.pixelColor(65, 230), QColor(0, 0, 0));
  EXPECT_EQ(screen.pixelColor(95, 230), QColor(Qt::white));
}

// Cancel in "Printing . . ." stops the whole run after the copy in hand.
TEST(NupPrinter, CancelStopsTheRunAfterTheCurrentCopy) {
  QTemporaryDir dir;
  testing_printing::TestOwner owner;
  print::PRINTINGDEVICE d;
  d.setPdfFile(dir.filePath("cancel.pdf"));
  d.COPIES(3);
  DesignPrinter printer("Bookmarks", d, fiveUp(), 12, PrintAdjustment{});
  // Events come in after every copy, so the click lands after the third however fast it is drawn.
  const int interval = print::PRINTER::eventInterval();
  print::PRINTER::setEventInterval(0);
  bool sawJob = false;
  bool stillRunning = false;
  printer.onCopy = [&](int n) {
    if (n != 3) return;
    sawJob = owner.OPRNTR == &printer;
    auto* progress = owner.dialogParent()->findChild<PRINTABORT*>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), "Printing . . .");
    EXPECT_EQ(progress->FIXEDTEXT1->text(), "Print job in progress . .");
    // Clicked as a user would: it arrives only when the run lets events through.
    QMetaObject::invokeMethod(progress->PUSHBUTTON1, &QPushButton::click, Qt::QueuedConnection);
    // Right after the click the printer is gone from OPRNTR, but the run is not over.
    QMetaObject::invokeMethod(
        qApp, [&] { stillRunning = owner.OPRNTR == nullptr && owner.isPrinting(); }, Qt::QueuedConnection);
  };
  gui::ScriptedAsker asker;
  EXPECT_FALSE(PRINTJOB(owner, printer));
  print::PRINTER::setEventInterval(interval);
  EXPECT_TRUE(sawJob);
  EXPECT_TRUE(stillRunning);
  EXPECT_FALSE(owner.isPrinting());
  EXPECT_EQ(printer.made, 3);
  EXPECT_EQ(owner.OPRNTR, nullptr);
  EXPECT_EQ(owner.dialogParent()->findChild<PRINTABORT*>(), nullptr);
  EXPECT_TRUE(asker.asked.empty());
  const auto pages = testutil::pdfWords(dir.filePath("cancel.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(wordsNamed(pages[0], "Copy").size(), 3u);
}

// A PDF file that cannot be written to its end on a full disk is told once, naming the file and
// saying the disk is full; that an earlier file of that name is kept is said only where there was
// one, which is then as it was.
TEST(NupPrinter, APdfFileThatCannotBeWrittenIsToldAndTheEarlierOneKept) {
  for (const bool earlier : {true, false}) {
    QTemporaryDir dir;
    testing_printing::TestOwner owner;
    print::PRINTINGDEVICE d;
    const QString target = dir.filePath("full.pdf");
    if (earlier) {
      ASSERT_TRUE(testutil::writeFile(target, "the earlier file"));
    }
    d.setPdfFile(target);
    DesignPrinter printer("Bookmarks", d, fiveUp(), 5, PrintAdjustment{});
    gui::ScriptedAsker asker;
    {
      testutil::FullDisk full(2000);
      EXPECT_FALSE(PRINTJOB(owner, printer));
    }
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].caption, "PDF file not written");
    EXPECT_EQ(asker.asked[0].text, "The PDF file could not be written (" + QDir::toNativeSeparators(target) +
                                       ": the disk is full; make room on it and print again)." +
                                       (earlier ? " An earlier file of that name is as it was." : ""));
    if (earlier) {
      EXPECT_EQ(testutil::readFile(target), "the earlier file");
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              earlier ? QStringList({"full.pdf"}) : QStringList());
  }
}

TEST(NupPrinter, AnInvalidPrinterEndsTheRunWithAMessage) {
  testing_printing::TestOwner owner;
  print::PRINTINGDEVICE d;
  d.printer().setOutputFormat(QPrinter::PdfFormat);
  d.printer().setOutputFileName(QString());
  DesignPrinter printer("Bookmarks", d, fiveUp(), 5, PrintAdjustment{});
  gui::ScriptedAsker asker;
  EXPECT_FALSE(PRINTJOB(owner, printer));
  EXPECT_EQ(printer.made, 0);
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].caption, kNoPrinterCaption);
  EXPECT_EQ(owner.OPRNTR, nullptr);
}

TEST(NupPrinter, AFormWithoutACountPrintsOneCopyASheet) {
  QTemporaryDir dir;
  SlotForm f = fiveUp();
  f.NSUB = 0;
  print::PRINTINGDEVICE d;
  d.setPdfFile(dir.filePath("one.pdf"));
  DesignPrinter printer("Bookmarks", d, f, 3, PrintAdjustment{});
  ASSERT_TRUE(printer.START());
  const auto pages = testutil::pdfWords(dir.filePath("one.pdf"));
  ASSERT_EQ(pages.size(), 3u);
  for (const auto& page : pages) {
    const auto w = wordsNamed(page, "Copy");
    ASSERT_EQ(w.size(), 1u);
    EXPECT_LT(w[0].xMin, 1.85 * kPt);
  }
}
