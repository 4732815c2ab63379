#include "print/printer.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/pdfwords.h"

using namespace print;

namespace {
// Writes its page number and how often it was asked; `pages` pages a job.
class CountingPrinter : public PRINTER {
 public:
  CountingPrinter(PRINTINGDEVICE& d, int pages) : PRINTER("Counting", d), pages_(pages) {}
  int exposed = 0;
  int abortAfter = 0;

 protected:
  bool PRINTEREXPOSE(int page) override {
    ++exposed;
    HANDLE()->setFont(QFont(QStringLiteral("Liberation Sans"), 12));
    HANDLE()->drawText(QPointF(600, 600), QStringLiteral("Page%1").arg(page));
    if (abortAfter && exposed >= abortAfter) ABORT();
    return page < pages_;
  }

 private:
  int pages_;
};
}  // namespace

TEST(PrintingDevice, LetterPortraitUnlessTold) {
  PRINTINGDEVICE d;
  EXPECT_EQ(d.printer().pageLayout().pageSize().id(), QPageSize::Letter);
  EXPECT_EQ(d.ORIENTATION(), 1);
  d.ORIENTATION(2);
  EXPECT_EQ(d.ORIENTATION(), 2);
  d.setPaper(draw::TenthsMm{2032}, draw::TenthsMm{635});
  const QSizeF size = d.printer().pageLayout().pageSize().size(QPageSize::Inch);
  EXPECT_NEAR(size.width(), 2.5, 1e-6);
  EXPECT_NEAR(size.height(), 8.0, 1e-6);
}

TEST(PrintingDevice, APdfWithoutAFileIsNoValidPrinter) {
  PRINTINGDEVICE d;
  d.setPdfFile(QString());
  d.printer().setOutputFormat(QPrinter::PdfFormat);
  EXPECT_FALSE(d.ISVALID());
  CountingPrinter p(d, 1);
  EXPECT_FALSE(p.START());
  EXPECT_EQ(p.exposed, 0);
}

// A PDF file cannot make copies: the job repeats its pages itself.
TEST(Printer, RepeatsThePagesForTheCopiesOfTheDevice) {
  QTemporaryDir dir;
  PRINTINGDEVICE d;
  d.setPdfFile(dir.filePath("copies.pdf"));
  d.COPIES(3);
  ASSERT_TRUE(d.ISVALID());
  EXPECT_FALSE(d.makesCopies());
  CountingPrinter p(d, 2);
  ASSERT_TRUE(p.START());
  const auto pages = testutil::pdfWords(dir.filePath("copies.pdf"));
  ASSERT_EQ(pages.size(), 6u);
  QStringList texts;
  for (const auto& page : pages) texts << page.words.at(0).text;
  EXPECT_EQ(texts, QStringList({"Page1", "Page2", "Page1", "Page2", "Page1", "Page2"}));
}

TEST(Printer, AbortEndsTheJobAfterThePageInHand) {
  QTemporaryDir dir;
  PRINTINGDEVICE d;
  d.setPdfFile(dir.filePath("abort.pdf"));
  d.COPIES(5);
  CountingPrinter p(d, 1);
  p.abortAfter = 2;
  EXPECT_FALSE(p.START());
  EXPECT_TRUE(p.aborted());
  EXPECT_EQ(p.exposed, 2);
  EXPECT_EQ(testutil::pdfWords(dir.filePath("abort.pdf")).size(), 2u);
}
