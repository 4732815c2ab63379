// The benchmarks' check of a PDF's text: it must fail a printout whose words stand in the
// wrong copy's slot or off their place in it, reach past the page or are not on it at all,
// and pass a right one; and it must fail the labels benchmark's job printed a step of the
// print request off its place.

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

#include "benchkit.h"
#include "designers/labels/labels.h"
#include "designers/common/mailmerge.h"
#include "labeljob.h"
#include "layouts/descriptor.h"
#include "layouts/layoutdocument.h"
#include "merge/mergelistsource.h"
#include "merge/mergeselection.h"
#include "print/printingdevice.h"
#include "printrun/addresscopies.h"
#include "printrun/savedlayout.h"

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

// Checks that `fault` says first that `who` stands `off` (points right and down) from its
// place, to a tenth of a point.
void expectOff(const QString& fault, const QString& who, QPointF off, const char* name) {
  static const QRegularExpression said(
      QStringLiteral("^(.*) stands (-?[\\d.]+) pt right and (-?[\\d.]+) pt down of its place"));
  const QRegularExpressionMatch m = said.match(fault);
  ASSERT_TRUE(m.hasMatch()) << name << ": " << fault.toStdString();
  EXPECT_EQ(m.captured(1).toStdString(), who.toStdString()) << name;
  EXPECT_NEAR(m.captured(2).toDouble(), off.x(), 0.1) << name;
  EXPECT_NEAR(m.captured(3).toDouble(), off.y(), 0.1) << name;
}

struct Moved {
  const char* name;
  std::function<QPointF(int)> place;
  const char* who;  // the first copy the check finds off its place
  QPointF off;      // points
};

TEST(BenchCheck, FindsEveryCopysWordsAtTheirPlaceInItsSlot) {
  // "Ticket" where writeCopies puts it for inSlot: 0.1 in right of and 0.2 in below the
  // slot's corner.
  const benchkit::CopyCheck placed = benchkit::wantPlaced(
      [](int copy) { return QStringList{QStringLiteral("Ticket"), QString::number(copy + 1)}; },
      [](int) { return QList<benchkit::Placed>{{{QStringLiteral("Ticket")}, QPointF(7.2, 14.4)}}; });
  QTemporaryDir dir;
  const QString right = dir.filePath(QStringLiteral("right.pdf"));
  writeCopies(right, 4, inSlot);
  EXPECT_EQ(benchkit::checkText(right, twoUp(4), placed).toStdString(), "");
  const double step = 1 / 32.0;  // inches: the least shift of a print request
  const Moved cases[] = {
      {"every copy a step right", [step](int copy) { return inSlot(copy) + QPointF(step, 0); },
       "page 1, copy 1: \"Ticket\"", {2.25, 0}},
      {"third copy a step up", [step](int copy) { return copy == 2 ? inSlot(copy) - QPointF(0, step) : inSlot(copy); },
       "page 2, copy 3: \"Ticket\"", {0, -2.25}},
      {"fourth copy an inch down", [](int copy) { return copy == 3 ? inSlot(copy) + QPointF(0, 1) : inSlot(copy); },
       "page 2, copy 4: \"Ticket\"", {0, 72}},
  };
  for (const Moved& c : cases) {
    const QString pdf = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
    writeCopies(pdf, 4, c.place);
    expectOff(benchkit::checkText(pdf, twoUp(4), placed), QString::fromLatin1(c.who), c.off, c.name);
  }
}

// The labels benchmark's job: addresses merged onto its label layout and printed from the
// layout's record, with a print request that moves the print or leaves it in place.
class LabelsCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(benchkit::dataFolderWithForm(dir, labeljob::kLabelForm));
    ASSERT_TRUE(db::Table::create(dir.filePath("address.str"), merge::ADDRESSSTRUCTURE()));
    ASSERT_TRUE(labeljob::writeAddresses(dir.filePath("maildata.dbf"), kCount));
    designers::registerLabels();
    // The layout the designer makes for the benchmark: its address field where it puts it.
    layouts::LayoutDocument doc;
    layouts::Descriptor field = layouts::Descriptor::newAddressBlock(0, 0);
    const QRect& g = labeljob::kAddressField;
    field.setGeometry(g.x(), g.y(), g.width(), g.height());
    ASSERT_GT(doc.ADD(field, designers::addressFieldText()), 0);
    layouts::LAYOUTS table;
    ASSERT_EQ(doc.SAVE(table, QStringLiteral("LA01"), QStringLiteral("Addresses")),
              layouts::LAYOUTS::SaveResult::Saved);
    table.CLOSE();
  }

  // The check's verdict on the job printed with `request`.
  QString printed(const printing::PrintRequest& request, const QString& name) {
    merge::MergeSelection selection(QStringLiteral("maildata.dbf"));
    selection.SETSORT(merge::MergeSelection::kLastNameSort);
    const merge::MergeListSource addresses = selection.LIST.SELECTEDADDRESSES();
    designers::SavedLayout layout;
    if (!layout.load(QStringLiteral("LA01"), QStringLiteral("Addresses"))) return QStringLiteral("no layout");
    const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
    print::PRINTINGDEVICE device;
    device.setPdfFile(pdf);
    designers::AddressCopies copies(addresses, addresses.count());
    if (!layout.print(copies, device, request)) return QStringLiteral("not printed");
    return benchkit::checkText(pdf, labeljob::labelSheets(kCount),
                               labeljob::labelCheck(labeljob::lastNameOrder(kCount)));
  }

  static constexpr int kCount = 7;
  QTemporaryDir dir;
};

TEST_F(LabelsCheck, PassesTheJobPrintedInPlaceAndFailsItMovedAStepOrAnInch) {
  EXPECT_EQ(printed({}, QStringLiteral("in place")).toStdString(), "");
  const struct {
    const char* name;
    printing::PrintRequest request;
    QPointF off;  // points; a step is 37 of the PDF's 1200 pixels to the inch
  } moved[] = {
      {"a step right", {0, 0, 0, 1, 0}, {2.22, 0}},
      {"a step left", {0, 0, 0, -1, 0}, {-2.22, 0}},
      // 12/32 inch up in place of the labels' own lift of 0.35 inch: 1.8 points higher.
      {"12 steps up", {0, 0, 0, 0, 12}, {0, -1.8}},
      {"an inch right", {0, 0, 0, 32, 0}, {72, 0}},
  };
  for (const auto& m : moved)
    expectOff(printed(m.request, QString::fromLatin1(m.name)), QStringLiteral("page 1, copy 1: \"Ann\""), m.off,
              m.name);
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

// The floor puts its PDF in place as the program puts its own: whole, over an earlier file of
// that name, no work file left beside it; a PDF it could not put there fails its figures.
TEST(BenchFloor, PutsItsPdfInPlaceAsTheProgramDoes) {
  QTemporaryDir dir;
  benchkit::FloorJob job;
  static_cast<benchkit::Sheets&>(job) = twoUp(3);
  job.draw = [](QPainter& p, int copy, const QRectF& slot) {
    p.setFont(benchkit::floorFont(QStringLiteral("Liberation Sans"), 12));
    p.drawText(slot, QStringLiteral("Ticket %1").arg(copy + 1));
  };
  const QString pdf = dir.filePath(QStringLiteral("floor.pdf"));
  QFile earlier(pdf);
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.write("an earlier file");
  earlier.close();
  const benchkit::Figures f = benchkit::writeFloor(job, pdf, numbered());
  EXPECT_TRUE(f.ok) << f.fault.toStdString();
  EXPECT_EQ(f.pages, 2);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("floor.pdf")});

  const benchkit::Figures lost = benchkit::writeFloor(job, dir.filePath(QStringLiteral("gone/floor.pdf")), numbered());
  EXPECT_FALSE(lost.ok);
  EXPECT_EQ(lost.fault, QStringLiteral("the PDF was not put in place"));
}

}  // namespace
