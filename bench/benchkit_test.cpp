// The benchmarks' check of a PDF's text: it must fail a printout whose words stand in the
// wrong copy's slot, reach past the page or are not on it at all, and pass a right one.

#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <functional>

#include "benchkit.h"

namespace {

// Two copies a Letter sheet, side by side, 3 x 2 in.
benchkit::Sheets twoUp(int copies) {
  benchkit::Sheets sheets;
  sheets.copies = copies;
  sheets.perPage = 2;
  sheets.slot = [](int n) { return QRectF(0.5 + n * 4, 1, 3, 2); };
  return sheets;
}

// Every copy shows "Ticket" and its number.
const benchkit::CopyCheck& numbered() {
  static const benchkit::CopyCheck check = benchkit::wantWords([](int copy) {
    return QStringList{QStringLiteral("Ticket"), QString::number(copy + 1)};
  });
  return check;
}

// Writes `drawn` copies two to a sheet, copy n's text at the top-left corner of place(n),
// inches from the sheet's corner.
void writeCopies(const QString& pdf, int drawn, const std::function<QPointF(int)>& place) {
  QPdfWriter writer(pdf);
  writer.setResolution(72);
  writer.setPageSize(QPageSize(QPageSize::Letter));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter p(&writer);
  p.setFont(benchkit::floorFont(QStringLiteral("Liberation Sans"), 12));
  for (int copy = 0; copy < drawn; ++copy) {
    if (copy > 0 && copy % 2 == 0) writer.newPage();
    const QPointF at = place(copy) * 72;
    p.drawText(QRectF(at, QSizeF(200, 40)), QStringLiteral("Ticket %1").arg(copy + 1));
  }
}

QPointF inSlot(int copy) { return {0.6 + (copy % 2) * 4, 1.2}; }

struct Case {
  const char* name;
  int drawn;
  std::function<QPointF(int)> place;
  const char* fault;  // what the check says first; empty when it passes
};

TEST(BenchCheck, FindsEveryCopysWordsInItsOwnSlotAndNoneOffItsPage) {
  const Case cases[] = {
      {"right", 4, inSlot, ""},
      {"second copy in the first slot", 4,
       [](int copy) { return copy == 1 ? inSlot(0) + QPointF(0, 0.5) : inSlot(copy); },
       "page 1, copy 2: no \"Ticket\", \"2\""},
      {"third copy across the left edge", 4,
       [](int copy) { return copy == 2 ? QPointF(-0.1, 1.2) : inSlot(copy); },
       "page 2: \"Ticket\" reaches past the page"},
      {"fourth copy above the page", 4, [](int copy) { return copy == 3 ? QPointF(4.6, -1) : inSlot(copy); },
       "page 2, copy 4: no \"Ticket\", \"4\""},
      {"a sheet short", 2, inSlot, "1 pages, not 2"},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    const QString pdf = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
    writeCopies(pdf, c.drawn, c.place);
    int pages = 0;
    const QString fault = benchkit::checkText(pdf, twoUp(4), numbered(), &pages);
    if (*c.fault == 0) EXPECT_TRUE(fault.isEmpty()) << c.name << ": " << fault.toStdString();
    else EXPECT_TRUE(fault.startsWith(QString::fromLatin1(c.fault))) << c.name << ": " << fault.toStdString();
    EXPECT_EQ(pages, (c.drawn + 1) / 2) << c.name;
  }
}

TEST(BenchCheck, ReadsNoPagesOfAFileThatIsNoPdf) {
  QTemporaryDir dir;
  QFile junk(dir.filePath(QStringLiteral("junk.pdf")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a PDF");
  junk.close();
  EXPECT_EQ(benchkit::forEachPdfPage(junk.fileName(), [](int, const benchkit::PdfPage&) {}), -1);
  EXPECT_EQ(benchkit::checkText(junk.fileName(), twoUp(4), numbered()),
            QStringLiteral("the PDF's text cannot be read"));
}

}  // namespace
