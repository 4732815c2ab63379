// A saved layout printed from its record alone into a PDF file, in a process whose
// application is a QGuiApplication: the render, the print run and each kind's print library
// need no widget.

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QPointF>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "bingo/bingoset.h"
#include "bingo/boardpool.h"
#include "designers/bingo/print/bingoprint.h"
#include "designers/bingo/print/boardcopies.h"
#include "designers/bookmarks/print/bookmarksprint.h"
#include "designers/calendars/print/calendarsprint.h"
#include "designers/cards/print/cardsprint.h"
#include "designers/envelopes/print/envelopesprint.h"
#include "designers/hangers/print/hangersprint.h"
#include "designers/labels/print/labelsprint.h"
#include "designers/postcards/print/postcardsprint.h"
#include "designers/tickets/print/numberedrun.h"
#include "designers/tickets/print/stubguides.h"
#include "designers/tickets/print/ticketcopies.h"
#include "designers/tickets/print/ticketsprint.h"
#include "files/datafolder.h"
#include "layouts/formats.h"
#include "layouts/layoutdocument.h"
#include "layouts/preferences.h"
#include "merge/mergesource.h"
#include "support/skiplog.h"
#include "printrun/addresscopies.h"
#include "printrun/kindprint.h"
#include "printrun/pdfdevice.h"
#include "printrun/plaincopies.h"
#include "printrun/printrule.h"
#include "printrun/savedlayout.h"
#include "richtext/render.h"
#include "support/numberedaddresses.h"
#include "support/pdfwords.h"
#include "support/qstringprint.h"
#include "support/testpaths.h"
#include "support/testtables.h"

namespace {

using namespace designers;

QString pdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(GuiOnlyPrint, ASavedLayoutPrintsFromItsRecordWithoutAWidget) {
  ASSERT_FALSE(QCoreApplication::instance()->inherits("QApplication"));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  files::setDataFolder(dir.path() + "/");
  layouts::CURRENTPREFERENCES().NETPATH.clear();
  ASSERT_TRUE(testtables::writeForms(dir.filePath("formats.dbf"), {{"BK01", "Bookmark"}}));
  ASSERT_TRUE(testtables::createLayouts(dir.filePath("layout.dbf")));
  layouts::Descriptor turned = layouts::Descriptor::newRotText(20, 30, layouts::Turn::Right);
  layouts::Descriptor block = layouts::Descriptor::newTextBlock(200, 60);
  ASSERT_TRUE(testtables::appendLayouts(
      dir.filePath("layout.dbf"),
      {{.FOID = "BK01", .LODE = "Party", .objects = {{turned, "Upward"}, {block, "Held in the record"}}}}));
  registerKindPrint(bookmarksPrint());

  SavedLayout layout;
  ASSERT_TRUE(layout.load(QStringLiteral("BK01"), QStringLiteral("Party")));
  const QString pdf = dir.filePath("out.pdf");
  {
    print::PdfDevice device(pdf);
    PlainCopies copies(3);
    int left = -1;
    EXPECT_TRUE(layout.print(copies, device, {}, &left));
    EXPECT_EQ(left, 0);
  }
  const QString text = pdfText(pdf);
  // Every copy shows the turned text and the block's text (broken in its narrow box) as the
  // record holds them.
  EXPECT_EQ(text.count(QStringLiteral("Upward")), 3) << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("Held in")), 3) << text.toStdString();
}

// Every kind whose print library stands below the widgets, on an installed form, with more
// copies than a sheet holds; a kind that merges prints its addresses too.
enum class Grid { Form, Labels };
struct Kind {
  const char* foid;
  KindPrint (*print)();
  Grid grid;
  int copies;
  int addresses;  // 0: a kind that does not merge
  // Plain copies fill every sheet begun: stock the copies are cut or torn from.
  bool wholeSheets;
  // Plain copies are drawn a quarter inch inside their place on every side.
  bool inset;
  // The kind's own object: none, or a calendar of 2027 (whose title shows its year), or a
  // bingo card, whose copies each take a board from the working pool.
  bool calendar = false;
  bool bingo = false;
  // Numbered tickets: each copy holds a number field in its stub and one in its body.
  bool numbered = false;
};
const Kind kKinds[] = {
    {"BK01", bookmarksPrint, Grid::Form, 7, 0, false, true},
    {"BC01", cardsPrint, Grid::Form, 12, 0, true, false},
    {"HA02", hangersPrint, Grid::Form, 3, 0, false, false},
    {"CA01", calendarsPrint, Grid::Form, 5, 0, true, false, true},
    {"PO01", postcardsPrint, Grid::Form, 5, 6, true, false},
    {"EN01", envelopesPrint, Grid::Form, 2, 2, false, true},
    {"LA01", labelsPrint, Grid::Labels, 31, 33, true, false},
    {"BI01", bingoPrint, Grid::Form, 5, 0, false, false, false, true},
    {"T881", ticketsPrint, Grid::Form, 11, 0, false, false, false, false, true},
};

constexpr double kPt = 72.0;

// A copy's box on the paper: points from the paper's top-left corner.
struct Cell {
  double left, top, right, bottom;
  // The word lies within the text's box, which the layout puts from a tenth to 85 hundredths
  // of the copy across and from a sixth to a half of it down.
  bool holds(const testutil::PdfWord& w) const {
    const double slack = 1.5, wide = right - left, high = bottom - top;
    return w.xMin >= left + wide / 10 - slack && w.xMax <= left + wide * 0.85 + slack &&
           w.yMin >= top + high / 6 - slack && w.yMax <= top + high / 2 + slack;
  }
  // The word lies on the bingo card, which the layout puts from a tenth to 85 hundredths of
  // the copy across and from 55 to 95 hundredths of it down.
  bool holdsCard(const testutil::PdfWord& w) const {
    const double slack = 1.5, wide = right - left, high = bottom - top;
    return w.xMin >= left + wide / 10 - slack && w.xMax <= left + wide * 0.85 + slack &&
           w.yMin >= top + high * 0.55 - slack && w.yMax <= top + high * 0.95 + slack;
  }
};

// Where a sheet's copies stand: the form's copy positions, or the label sheet's grid of three
// columns 2.75 inches apart and ten rows an inch apart (lifted), each at the form's copy size.
std::vector<Cell> cellsOf(const Kind& kind, bool merged, const layouts::FormatArray& form) {
  using F = layouts::FormatArray;
  const double sheetH = form[F::FHIG].toDouble(), h = form[F::SUBH].toDouble(), w = form[F::SUBW].toDouble();
  const double in = kind.inset && !merged ? 0.25 : 0;
  std::vector<Cell> cells;
  const auto at = [&](double x, double y) {
    cells.push_back({(x + in) * kPt, (sheetH - y - h + in) * kPt, (x + w - in) * kPt, (sheetH - y - in) * kPt});
  };
  if (kind.grid == Grid::Labels) {
    for (int row = 0; row < 10; ++row)
      for (int c = 0; c < 3; ++c) at(0.25 + 2.75 * c, 0.25 + row + kLabelLift);
    return cells;
  }
  for (int p = 0; p < form[F::NSUB].toInt(); ++p) at(form[1 + 2 * p].toDouble(), form[2 + 2 * p].toDouble());
  return cells;
}

// The number fields of a numbered layout, as shares of the copy (x from the left, y from the
// bottom, as the canvas measures): one in the stub at the left end, one in the body beside it,
// both in the lower third, below the text block.
struct FieldBox {
  double x, y, w, h;
};
constexpr double kStubShare = 1.875 / 5.5;  // the stub of a 5.5-inch ticket is 1.875 inches
constexpr FieldBox kStubField{kStubShare / 8, 0.1, kStubShare * 3 / 4, 0.25};
constexpr FieldBox kBodyField{kStubShare + (1 - kStubShare) / 4, 0.1, (1 - kStubShare) / 2, 0.25};

// Ticket n (from 1, consecutive, `cells.size()` a sheet) prints "T" and its number padded to
// four digits twice on its own sheet, once within each field's box of its own copy, and nowhere
// else.
void expectEachNumberInItsStubAndBody(const std::vector<testutil::PdfPage>& pages, int count,
                                      const std::vector<Cell>& cells) {
  const int perSheet = int(cells.size());
  ASSERT_GT(perSheet, 0);
  const double slack = 1.5;
  for (int n = 1; n <= count; ++n) {
    const QString number = QStringLiteral("T%1").arg(n, 4, 10, QLatin1Char('0'));
    const size_t sheet = size_t((n - 1) / perSheet);
    const Cell& c = cells[size_t((n - 1) % perSheet)];
    const auto within = [&](const testutil::PdfWord& w, const FieldBox& f) {
      const double wide = c.right - c.left, high = c.bottom - c.top;
      return w.xMin >= c.left + wide * f.x - slack && w.xMax <= c.left + wide * (f.x + f.w) + slack &&
             w.yMin >= c.bottom - high * (f.y + f.h) - slack && w.yMax <= c.bottom - high * f.y + slack;
    };
    int stub = 0, body = 0, elsewhere = 0;
    for (size_t p = 0; p < pages.size(); ++p)
      for (const auto& w : pages[p].words) {
        if (w.text != number) continue;
        if (p == sheet && within(w, kStubField)) ++stub;
        else if (p == sheet && within(w, kBodyField)) ++body;
        else ++elsewhere;
      }
    EXPECT_EQ(stub, 1) << number.toStdString();
    EXPECT_EQ(body, 1) << number.toStdString();
    EXPECT_EQ(elsewhere, 0) << number.toStdString();
  }
}

// Checks that the copies of one run, whose words are `words` in print order (a copy's own
// word: its address's, or the one all plain copies show), fill the sheets in turn: each
// sheet shows exactly its copies' words, each in a box of its own, at the same place in every
// box.
void expectEachCopyInItsBox(const std::vector<testutil::PdfPage>& pages, const QStringList& words,
                            const std::vector<Cell>& cells) {
  ASSERT_FALSE(cells.empty());
  const qsizetype perSheet = qsizetype(cells.size());
  ASSERT_EQ(pages.size(), size_t((words.size() + perSheet - 1) / perSheet));
  std::optional<QPointF> offset;
  for (size_t sheet = 0; sheet < pages.size(); ++sheet) {
    QStringList expected = words.mid(qsizetype(sheet) * perSheet, perSheet), shown;
    std::vector<bool> taken(cells.size(), false);
    for (const auto& w : pages[sheet].words) {
      if (!words.contains(w.text)) continue;
      shown << w.text;
      size_t cell = 0;
      while (cell < cells.size() && (taken[cell] || !cells[cell].holds(w))) ++cell;
      ASSERT_LT(cell, cells.size()) << w.text.toStdString() << " at " << w.xMin << "," << w.yMin << " on sheet "
                                    << sheet + 1;
      taken[cell] = true;
      const QPointF at(w.xMin - cells[cell].left, w.yMin - cells[cell].top);
      if (!offset) offset = at;
      EXPECT_NEAR(at.x(), offset->x(), 0.72) << w.text.toStdString();
      EXPECT_NEAR(at.y(), offset->y(), 0.72) << w.text.toStdString();
    }
    expected.sort();
    shown.sort();
    EXPECT_EQ(shown, expected) << "sheet " << sheet + 1;
  }
}

// The copies of a bingo run, each with the boards it took from the pool.
class TakenBoards : public BoardCopies {
 public:
  using BoardCopies::BoardCopies;
  bool prepare(CopyContext& copy) override {
    const bool taken = BoardCopies::prepare(copy);
    if (taken) boards.push_back(copy.boards);
    return taken;
  }
  std::vector<std::map<int, bingo::Board>> boards;
};

QStringList boardNumbers(const bingo::Board& board) {
  QStringList numbers;
  for (const bingo::BingoEntry& e : board)
    if (bool number = false; e.text.trimmed().toInt(&number), number) numbers << e.text.trimmed();
  numbers.sort();
  return numbers;
}

// Each copy's one card shows exactly the numbers of the board that copy took, on that copy's
// card, and no two copies took the same numbers.
void expectEachCardShowsItsBoard(const std::vector<testutil::PdfPage>& pages,
                                 const std::vector<std::map<int, bingo::Board>>& taken, const std::vector<Cell>& cells) {
  ASSERT_FALSE(cells.empty());
  const size_t perSheet = cells.size();
  ASSERT_EQ(pages.size(), (taken.size() + perSheet - 1) / perSheet);
  std::set<QStringList> seen;
  for (size_t copy = 0; copy < taken.size(); ++copy) {
    ASSERT_EQ(taken[copy].size(), 1u);
    const QStringList expected = boardNumbers(taken[copy].begin()->second);
    ASSERT_GE(expected.size(), 24) << "copy " << copy + 1;
    EXPECT_TRUE(seen.insert(expected).second) << "copy " << copy + 1 << " repeats an earlier card";
    QStringList shown;
    for (const auto& w : pages[copy / perSheet].words)
      if (bool number = false; w.text.toInt(&number), number && cells[copy % perSheet].holdsCard(w)) shown << w.text;
    shown.sort();
    EXPECT_EQ(shown, expected) << "copy " << copy + 1;
  }
}

TEST(GuiOnlyPrint, EveryKindPrintsFromItsSavedRecordOnItsInstalledFormWithoutAWidget) {
  ASSERT_FALSE(QCoreApplication::instance()->inherits("QApplication"));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* file : {"formats.dbf", "layout.dbf", "layout.dbt", "bsets.dbf", "bsets.dbt", "bboards.dbf"})
    ASSERT_TRUE(QFile::copy(testpaths::build("/data/") + file, dir.filePath(file))) << file;
  files::setDataFolder(dir.path() + "/");
  layouts::CURRENTPREFERENCES().NETPATH.clear();
  const merge::MemoryMergeSource addresses(testutil::numberedAddresses(40));

  // Each kind's layouts saved into the table, then printed from their records: plain
  // copies of "Stored", and one copy for each address.
  struct Run {
    const Kind* kind;
    QStringList words;
    std::vector<Cell> cells;
    std::vector<std::map<int, bingo::Board>> boards{};  // a bingo run's, copy by copy
  };
  std::vector<Run> runs;
  QStringList pdfs;
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.foid);
    registerKindPrint(kind.print());
    const QString foid = QString::fromLatin1(kind.foid);
    const QSize canvas = layouts::CANVASSIZE(foid).value_or(QSize());
    ASSERT_FALSE(canvas.isEmpty());
    for (const bool merged : {false, true}) {
      if (merged && !kind.addresses) continue;
      layouts::LayoutDocument doc;
      layouts::Descriptor d =
          merged ? layouts::Descriptor::newAddressBlock(0, 0) : layouts::Descriptor::newTextBlock(0, 0);
      d.setGeometry(canvas.width() / 10, canvas.height() / 2, canvas.width() * 3 / 4, canvas.height() / 3);
      ASSERT_GT(doc.ADD(d, merged ? layouts::newAddressBlockText()
                                  : QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Stored\\par}")),
                0);
      if (kind.calendar) {
        layouts::Descriptor c = layouts::Descriptor::newCalendar(0, 0, 2027);
        c.setGeometry(canvas.width() / 2, canvas.height() / 10, canvas.width() / 3, canvas.height() / 2);
        ASSERT_GT(doc.ADD(c), 0);
      }
      if (kind.bingo) {
        layouts::Descriptor card = layouts::Descriptor::newBingoCard(0, 0);
        card.setGeometry(canvas.width() / 10, canvas.height() / 20, canvas.width() * 3 / 4, canvas.height() * 2 / 5);
        ASSERT_GT(doc.ADD(card, layouts::newBingoCardText()), 0);
      }
      if (kind.numbered) {
        // The stub field inside the stub the designer's guides mark off.
        const double stub = double(tickets::stubDepth(canvas.width())) / canvas.width();
        EXPECT_NEAR(stub, kStubShare, 0.01);
        for (const FieldBox& f : {kStubField, kBodyField}) {
          layouts::Descriptor n = layouts::Descriptor::newNumber(0, 0, layouts::Turn::None);
          n.setGeometry(int(std::ceil(canvas.width() * f.x)), int(std::ceil(canvas.height() * f.y)),
                        int(canvas.width() * f.w), int(canvas.height() * f.h));
          ASSERT_GT(doc.ADD(n), 0);
        }
      }
      const QString name = merged ? QStringLiteral("Merged") : QStringLiteral("Plain");
      layouts::LAYOUTS table;
      const std::optional<QString> set = kind.bingo ? std::optional(bingo::BingoSet::Standard) : std::nullopt;
      ASSERT_EQ(doc.SAVE(table, foid, name, set), layouts::LAYOUTS::SaveResult::Saved);
      table.CLOSE();

      SavedLayout layout;
      ASSERT_TRUE(layout.load(foid, name));
      pdfs << dir.filePath(QStringLiteral("%1-%2.pdf").arg(foid, name));
      Run run{&kind, {}, cellsOf(kind, merged, layout.APRINTS())};
      // A numbered run's plan and numbering, which its copies read while they print.
      const tickets::NumberedRun plan =
          tickets::NumberedRun::tickets(1, kind.copies, true, int(run.cells.size()));
      const tickets::NumberRun numbering{QStringLiteral("0001"), nullptr, false, QStringLiteral("T")};
      std::unique_ptr<CopySource> source;
      std::unique_ptr<BoardRun> boards;
      TakenBoards* taken = nullptr;
      if (kind.bingo) {
        ASSERT_NE(layout.drawing().bingoSet, nullptr);
        boards = std::make_unique<BoardRun>(*layout.drawing().bingoSet);
        // The first print here: the working pool starts as the installed one.
        ASSERT_TRUE(bingo::BoardPool::REFRESH().ready());
        ASSERT_TRUE(boards->openPool().ready());
        auto copies = std::make_unique<TakenBoards>(*boards, layout.layoutSlots(), kind.copies);
        taken = copies.get();
        source = std::move(copies);
        for (int i = 0; i < kind.copies; ++i) run.words << QStringLiteral("Stored");
      } else if (kind.numbered) {
        source = std::make_unique<TicketCopies>(plan, 1, numbering);
        for (int i = 0; i < kind.copies; ++i) run.words << QStringLiteral("Stored");
      } else if (merged) {
        source = std::make_unique<AddressCopies>(addresses, kind.addresses);
        for (int i = 0; i < kind.addresses; ++i) run.words << testutil::numberedName(i);
      } else {
        source = std::make_unique<PlainCopies>(kind.copies);
        const int perSheet = int(run.cells.size()), sheets = (kind.copies + perSheet - 1) / perSheet;
        const int printed = kind.wholeSheets ? sheets * perSheet : kind.copies;
        for (int i = 0; i < printed; ++i) run.words << QStringLiteral("Stored");
      }
      {
        print::PdfDevice device(pdfs.back());
        int left = -1;
        EXPECT_TRUE(layout.print(*source, device, {}, &left));
        EXPECT_EQ(left, 0);
      }
      if (taken) run.boards = taken->boards;
      if (boards) boards->end();
      runs.push_back(std::move(run));
    }
  }

  const auto words = testutil::pdfWordsOfEach(pdfs);
  ASSERT_EQ(words.size(), runs.size());
  for (size_t r = 0; r < runs.size(); ++r) {
    SCOPED_TRACE(pdfs[qsizetype(r)].toStdString());
    expectEachCopyInItsBox(words[r], runs[r].words, runs[r].cells);
    if (runs[r].kind->numbered) expectEachNumberInItsStubAndBody(words[r], runs[r].kind->copies, runs[r].cells);
    // Every copy shows its calendar, drawn from the slot: the year of its title.
    if (runs[r].kind->calendar)
      for (const auto& page : words[r]) {
        const auto count = [&page](const char* word) {
          return std::count_if(page.words.begin(), page.words.end(), [word](const auto& w) { return w.text == word; });
        };
        EXPECT_EQ(count("2027"), count("Stored"));
      }
    if (runs[r].kind->bingo) {
      EXPECT_EQ(runs[r].boards.size(), size_t(runs[r].kind->copies));
      expectEachCardShowsItsBoard(words[r], runs[r].boards, runs[r].cells);
    }
  }
}

// A line that fits in its block prints whole: an italic `Staff` set to the right of its block
// prints its last f's curl past the block's frame. The release before printed the same records
// so; its first copy, drawn by pdftoppm at 300 dpi, is kept beside this test, cut to `crop`.
TEST(GuiOnlyPrint, AnItalicLineThatFitsPrintsItsOverhangPastTheFrame) {
  struct Case {
    const char* foid;
    KindPrint (*print)();
    const char* face;
    int halfPoints;
    QPoint at;            // the 130 x 90 block's corner on the canvas
    QRect crop;           // of the first page at 300 dpi, around the first copy's word
    const char* printed;  // that crop as the release before printed it
  };
  const Case cases[] = {
      {"PO01", postcardsPrint, "Liberation Serif", 72, {150, 150}, {570, 510, 330, 210}, "staff-postcard.png"},
      {"BK01", bookmarksPrint, "Times New Roman", 48, {20, 600}, {330, 305, 240, 155}, "staff-bookmark.png"},
  };
  constexpr double kDpi = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.foid);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* file : {"formats.dbf", "layout.dbf", "layout.dbt"})
      ASSERT_TRUE(QFile::copy(testpaths::build("/data/") + file, dir.filePath(file))) << file;
    files::setDataFolder(dir.path() + "/");
    layouts::CURRENTPREFERENCES().NETPATH.clear();
    registerKindPrint(c.print());
    layouts::LayoutDocument doc;
    layouts::Descriptor block = layouts::Descriptor::newTextBlock(0, 0);
    block.setGeometry(c.at.x(), c.at.y(), 130, 90);
    ASSERT_GT(doc.ADD(block, QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 %1;}}\\pard\\qr\\i\\f0\\fs%2 Staff\\par}")
                                 .arg(QLatin1String(c.face))
                                 .arg(c.halfPoints)),
              0);
    {
      layouts::LAYOUTS table;
      ASSERT_EQ(doc.SAVE(table, QLatin1String(c.foid), QStringLiteral("Staff"), std::nullopt),
                layouts::LAYOUTS::SaveResult::Saved);
      table.CLOSE();
    }
    SavedLayout layout;
    ASSERT_TRUE(layout.load(QLatin1String(c.foid), QStringLiteral("Staff")));
    const QString pdf = dir.filePath("staff.pdf");
    {
      print::PdfDevice device(pdf);
      PlainCopies copies(1);
      ASSERT_TRUE(layout.print(copies, device));
    }
    const QString base = dir.filePath("staff");
    ASSERT_EQ(testutil::run(QStringLiteral("pdftoppm"), {"-r", "300", "-gray", "-png", "-f", "1", "-l", "1",
                                                         "-singlefile", pdf, base})
                  .exitCode,
              0);
    const QImage got = QImage(base + ".png").copy(c.crop).convertToFormat(QImage::Format_Grayscale8);
    const QImage before =
        QImage(testpaths::source("/tests/printrun/overhang/") + c.printed).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_EQ(got.size(), before.size());

    // The block's frame: the word set to the right ends where the block's text does, and the
    // frame stands the block's border (canvas pixels, 96 to the inch) beyond that.
    const std::vector<testutil::PdfPage> pages = testutil::pdfWords(pdf);
    ASSERT_FALSE(pages.empty());
    QRectF wordPixels;
    for (const testutil::PdfWord& w : pages[0].words) {
      const QRectF at(QPointF(w.xMin, w.yMin) * kDpi / 72, QPointF(w.xMax, w.yMax) * kDpi / 72);
      if (w.text == QLatin1String("Staff") && QRectF(c.crop).contains(at)) wordPixels = at;
    }
    ASSERT_FALSE(wordPixels.isEmpty()) << "no Staff in the crop";
    // The first column wholly past the frame, in the crop.
    const int past = int(std::ceil(wordPixels.right() + richedit::kBlockBorder * kDpi / 96)) - c.crop.left();
    const auto inkPast = [past](const QImage& image) {
      int ink = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = past; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 255;
      return ink;
    };
    EXPECT_GT(inkPast(before), 0);
    EXPECT_EQ(inkPast(got), inkPast(before));
    int differing = 0;
    for (int y = 0; y < got.height(); ++y)
      for (int x = 0; x < got.width(); ++x) differing += std::abs(qGray(got.pixel(x, y)) - qGray(before.pixel(x, y))) > 64;
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  testutil::logSkippedCases(argv[0]);
  return RUN_ALL_TESTS();
}
