// Numbered printing through the ticket designer's print command, measured in the PDF
// files it writes.

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>

#include "ticketshell.h"

#include "designers/tickets/print/randomlist.h"
#include "designers/tickets/print/ticketprinter.h"
#include "designers/tickets/pageselect.h"
#include "layouts/preferences.h"
#include "print/printingdevice.h"
#include "printing/printabort.h"
#include "support/pdfwords.h"
#include "printrun/plaincopies.h"

using namespace designers;
using layouts::Descriptor;

namespace {

// The numbers of a page in slot order (slot 1 lowest on the sheet), prefix words left out.
std::vector<int> numbersOf(const testutil::PdfPage& page) {
  std::vector<std::pair<double, int>> found;
  for (const testutil::PdfWord& w : page.words) {
    bool ok = false;
    const int n = w.text.toInt(&ok);
    if (ok) found.push_back({w.yMin, n});
  }
  std::sort(found.begin(), found.end(), [](auto a, auto b) { return a.first > b.first; });
  std::vector<int> out;
  for (const auto& f : found) out.push_back(f.second);
  return out;
}

int wordCount(const testutil::PdfPage& page, const QString& text) {
  int n = 0;
  for (const testutil::PdfWord& w : page.words) n += w.text == text;
  return n;
}

struct Request {
  int count = 1;
  QString start = "1";
  int mode = 1;  // 1 standard, 2 texts and pictures, 3 numbers, 4 booklet recalculation
  bool booklets = false;
  bool prefix = true;
  int prefixRow = 0;  // page numberer: 0 none, 1 "No.", 2 "# "
  int reprintPages = 0;   // booklet recalculation: pages to print
  int reprintTicket = 0;  // ... from the page holding this ticket
};

class TicketPrint : public TicketShell {
 protected:
  // A layout of form `form` with an unturned number field and the word "Raffle".
  void layoutOn(int item, const QString& form) {
    d = open(item, form);
    ASSERT_NE(d, nullptr);
    Descriptor number = Descriptor::newNumber(0, 0, layouts::Turn::None);
    number.setGeometry(40, 60, 200, 40);
    ASSERT_NE(d->ADDOBJECT(number), nullptr);
    Descriptor word = Descriptor::newRotText(0, 0, layouts::Turn::Right);
    word.setGeometry(400, 20, 40, 150);
    ASSERT_NE(d->ADDOBJECT(word, QStringLiteral("Raffle")), nullptr);
    d->FORMVIEW();
  }

  // Answers the numbered print dialog: Setup chooses `pdf`, then the request, then Print;
  // `question` answers the question the print command asks next, if any.
  void answerPrint(const QString& pdf, const Request& r, int question = 0) {
    asker.answerDialog([=, this](QDialog& q) {
      auto& p = dynamic_cast<designers::NumberedPrintDialog&>(q);
      asker.answerDialog([pdf](QDialog& setup) {
        auto& s = dynamic_cast<QPrintDialog&>(setup);
        s.printer()->setOutputFormat(QPrinter::PdfFormat);
        s.printer()->setOutputFileName(pdf);
        return 1;
      });
      p.PUSHBUTTON2->click();
      if (r.reprintPages > 0) answerPages(r.reprintPages, r.reprintTicket);
      // The numbering choice first: it proposes a count of its own.
      if (p.RADIOBUTTON2 && r.booklets) p.RADIOBUTTON2->click();
      p.SINGLELINEEDIT1->setText(QString::number(r.count));
      p.SINGLELINEEDIT2->setText(r.start);
      const int row = p.COMBOBOX1->findData(r.mode);
      EXPECT_GE(row, 0);
      p.COMBOBOX1->setCurrentIndex(row);
      emit p.COMBOBOX1->activated(row);
      if (p.CHECKBOX1 && !r.prefix) p.CHECKBOX1->click();
      if (p.LISTBOX1) p.LISTBOX1->setCurrentRow(r.prefixRow);
      if (question) asker.answer(question);
      p.PUSHBUTTON1->click();
      return p.result();
    });
  }
  // Answers the page selection: `pages` pages from the one holding ticket `ticket`.
  void answerPages(int pages, int ticket) {
    asker.answerDialog([=](QDialog& q) {
      auto& s = dynamic_cast<designers::PAGESELECT&>(q);
      s.CHECKBOX2->click();
      s.SINGLELINEEDIT2->setText(QString::number(pages));
      s.SINGLELINEEDIT3->setText(QString::number(ticket));
      s.PUSHBUTTON1->click();
      return s.result();
    });
  }
  std::vector<testutil::PdfPage> print(const QString& name, const Request& r) {
    const QString pdf = dir.filePath(name);
    answerPrint(pdf, r);
    d->PRINTIT();
    return testutil::pdfWords(pdf);
  }

  TICKETS* d = nullptr;
};

}  // namespace

TEST_F(TicketPrint, ConsecutiveTicketsFillEverySlotInOrderAcrossPages) {
  layoutOn(kRaffleItem, "T884");
  const auto pages = print("run.pdf", Request{25, "1"});
  ASSERT_EQ(pages.size(), 7u);
  int next = 1;
  for (size_t p = 0; p < pages.size(); ++p) {
    std::vector<int> want;
    for (int i = 0; i < 4 && next <= 25; ++i) want.push_back(next++);
    EXPECT_EQ(numbersOf(pages[p]), want) << "page " << p + 1;
    EXPECT_EQ(wordCount(pages[p], "No."), int(want.size()));
    EXPECT_EQ(wordCount(pages[p], "Raffle"), int(want.size()));
  }
  EXPECT_EQ(d->NLEFT, 0);
  EXPECT_FALSE(d->isPrinting());
}

TEST_F(TicketPrint, TextsOnlyRepeatOneSheetAndNumbersOnlyLeaveTheRestOut) {
  layoutOn(kRaffleItem, "T884");
  auto pages = print("texts.pdf", Request{25, "1", 2});
  ASSERT_EQ(pages.size(), 7u);
  for (const auto& page : pages) {
    EXPECT_TRUE(numbersOf(page).empty());
    EXPECT_EQ(wordCount(page, "Raffle"), 4);
  }
  pages = print("numbers.pdf", Request{6, "007", 3});
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(wordCount(pages[0], "Raffle"), 0);
  QStringList texts;
  for (const auto& w : pages[0].words) texts << w.text;
  EXPECT_TRUE(texts.contains("007"));
  EXPECT_TRUE(texts.contains("010"));
  EXPECT_EQ(numbersOf(pages[1]), (std::vector<int>{11, 12}));
}

TEST_F(TicketPrint, BookletsStackIntoConsecutivePilesAndAReprintMatchesItsSheet) {
  layoutOn(kRaffleItem, "T884");
  Request booklet{10, "1"};
  booklet.booklets = true;
  const auto pages = print("booklet.pdf", booklet);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(numbersOf(pages[0]), (std::vector<int>{1, 4, 7, 10}));
  EXPECT_EQ(numbersOf(pages[1]), (std::vector<int>{2, 5, 8}));
  EXPECT_EQ(numbersOf(pages[2]), (std::vector<int>{3, 6, 9}));

  // Booklet recalculation: the page holding ticket 5, alone.
  Request again = booklet;
  again.mode = 4;
  again.reprintPages = 1;
  again.reprintTicket = 5;
  const auto reprint = print("reprint.pdf", again);
  ASSERT_EQ(reprint.size(), 1u);
  EXPECT_EQ(numbersOf(reprint[0]), (std::vector<int>{2, 5, 8}));
}

TEST_F(TicketPrint, ABookletReprintOnTheSixteenTicketSheetMatchesTheSheetItReplaces) {
  // Sixteen tickets a sheet, though the form lists eight positions: the number map must be
  // cut into the sheets the run really printed.
  layoutOn(kRaffleItem, "T808");
  // The PDF takes the form's 11 x 17 sheet, so that every copy lands on the page.
  layouts::CURRENTPREFERENCES().LPSETSIZ = true;
  const auto restore = qScopeGuard([] { layouts::CURRENTPREFERENCES().LPSETSIZ = false; });
  Request booklet{40, "1"};
  booklet.booklets = true;
  const auto pages = print("tall.pdf", booklet);
  ASSERT_EQ(pages.size(), 3u);
  std::vector<int> second = numbersOf(pages[1]);
  std::sort(second.begin(), second.end());
  EXPECT_EQ(second, (std::vector<int>{2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35, 38}));

  Request again = booklet;
  again.mode = 4;
  again.reprintPages = 1;
  again.reprintTicket = 17;
  const auto reprint = print("tallreprint.pdf", again);
  ASSERT_EQ(reprint.size(), 1u);
  EXPECT_EQ(numbersOf(reprint[0]), numbersOf(pages[1]));
}

TEST_F(TicketPrint, CancelStopsTheWholeRun) {
  layoutOn(kRaffleItem, "T884");
  // Cancel is pressed as soon as "Printing . . ." can take it, after the first copy.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<printing::PRINTABORTDLG*>(w); p && p->isVisible()) p->PUSHBUTTON1->click();
  });
  const auto pages = print("cancel.pdf", Request{25, "1"});
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_LE(numbersOf(pages[0]).size(), 2u);
  EXPECT_GE(d->NLEFT, 23);  // nothing after the copy in hand
  EXPECT_FALSE(d->isPrinting());
}

TEST_F(TicketPrint, PageNumbersStandWhereTheirFieldsAreOnEveryPage) {
  d = open(kPageItem, "T001");
  ASSERT_NE(d, nullptr);
  // An unturned field, left-aligned, and a field reading downward, left-aligned.
  Descriptor flat = Descriptor::newNumber(0, 0, layouts::Turn::None);
  flat.setGeometry(300, 40, 200, 40);
  flat.set(72, 'L');
  ASSERT_NE(d->ADDOBJECT(flat), nullptr);
  Descriptor down = Descriptor::newNumber(0, 0, layouts::Turn::Right);
  down.setGeometry(50, 500, 40, 200);
  down.set(72, 'L');
  ASSERT_NE(d->ADDOBJECT(down), nullptr);
  d->FORMVIEW();
  Request r{3, "41"};
  r.prefixRow = 2;  // "# "
  const auto pages = print("pages.pdf", r);
  ASSERT_EQ(pages.size(), 3u);
  // The canvas is 72 pixels an inch, so a canvas pixel is a point; the copy fills the page
  // from its top-left corner.
  for (size_t p = 0; p < pages.size(); ++p) {
    const QString number = QString::number(41 + int(p));
    std::vector<testutil::PdfWord> hits;
    for (const auto& w : pages[p].words)
      if (w.text == number) hits.push_back(w);
    ASSERT_EQ(hits.size(), 2u) << "page " << p + 1;
    EXPECT_EQ(wordCount(pages[p], "#"), 2);
    std::vector<testutil::PdfWord> marks;
    for (const auto& w : pages[p].words)
      if (w.text == "#") marks.push_back(w);
    ASSERT_EQ(marks.size(), 2u);
    // The downward field lies left of the flat one.
    const auto& downMark = marks[0].xMin < marks[1].xMin ? marks[0] : marks[1];
    const auto& flatMark = &downMark == &marks[0] ? marks[1] : marks[0];
    const auto& downNumber = hits[0].xMin < hits[1].xMin ? hits[0] : hits[1];
    const auto& flatNumber = &downNumber == &hits[0] ? hits[1] : hits[0];
    // Unturned, left-aligned: the text starts 3 pixels inside the field and hangs from its
    // top edge (canvas y 80 from the top), the number after the prefix on the same line.
    EXPECT_NEAR(flatMark.xMin, 300 + 3, 1.5);
    EXPECT_NEAR(flatMark.yMin, 792 - (40 + 40), 1.5);
    EXPECT_NEAR(flatNumber.yMin, flatMark.yMin, 0.5);
    EXPECT_GT(flatNumber.xMin, flatMark.xMax);
    // Reading downward, left-aligned: the glyph tops 3 pixels inside the right edge, the
    // text running down from the field's top edge (canvas y 92 from the top).
    EXPECT_NEAR(downMark.xMax, 50 + 40 - 3, 1.5);
    EXPECT_NEAR(downMark.yMin, 792 - (500 + 200), 1.5);
    EXPECT_NEAR(downNumber.xMax, downMark.xMax, 0.5);
    EXPECT_GT(downNumber.yMin, downMark.yMax);
  }
}

TEST_F(TicketPrint, TheTallSheetPadsItsLastSheetOnceWithUnnumberedTickets) {
  layoutOn(kRaffleItem, "T808");
  // With the installed preferences a PDF page is the 11 x 17 sheet itself.
  const auto pages = print("tall.pdf", Request{10, "1"});
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].width, 11 * 72, 1);
  EXPECT_NEAR(pages[0].height, 17 * 72, 1);
  EXPECT_EQ(wordCount(pages[0], "Raffle"), 16);
  std::vector<int> got = numbersOf(pages[0]);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(TicketPrint, RandomNumbersFollowTheRunsSeed) {
  layoutOn(kPageItem, "T001");
  ASSERT_NE(d, nullptr);
  d->EDITLAYOUT();
  d->OSELEDIT = d->slotControl(1);
  d->NUMCHANGER();
  ASSERT_TRUE(d->DOC.ALAYOUT[1].descriptor.randomOrder());
  tickets::RandomList::seedSource() = [] { return quint64(2024); };
  const auto pages = print("random.pdf", Request{5, "1"});
  tickets::RandomList::seedSource() = nullptr;
  tickets::RandomList want;
  want.build(1, 5, 2024);
  ASSERT_EQ(pages.size(), 5u);
  std::vector<int> got;
  for (const auto& p : pages) {
    const auto n = numbersOf(p);
    ASSERT_EQ(n.size(), 1u);
    got.push_back(n[0]);
  }
  EXPECT_EQ(got, want.numbers());
}

TEST_F(TicketPrint, APrinterThatCannotStartEndsTheRunWithAMessage) {
  layoutOn(kRaffleItem, "T884");
  // The setup names no file: the device cannot take a job.
  answerPrint(QString(), Request{25, "1"});
  d->PRINTIT();
  bool told = false;
  for (const auto& q : asker.asked) told = told || q.caption == printing::kNoPrinterCaption;
  EXPECT_TRUE(told);
  EXPECT_FALSE(d->isPrinting());
}

TEST(TicketPrinter, ACopyThatCannotBeDrawnStopsTheRunAndIsNotCounted) {
  gui::ScriptedAsker asker;
  QTemporaryDir dir;
  print::PRINTINGDEVICE device;
  device.setPdfFile(dir.filePath("broken.pdf"));
  PrintSetup setup;
  setup.jobName = "Print Tickets";
  setup.form.SUBW = 2;
  setup.form.SUBH = 1;
  setup.form.NSUB = 4;
  PlainCopies copies(12);
  setup.source = &copies;
  setup.copies = 12;
  int asked = 0;
  TicketPrinter printer(device, setup, 4, [&](const CopyContext& copy) {
    ++asked;
    std::unique_ptr<draw::Recording> r;
    if (copy.copy != 5) r = std::make_unique<draw::Recording>(QSize(100, 50), 96.0);
    return r;
  });
  EXPECT_FALSE(printer.START());
  EXPECT_EQ(asked, 6);
  EXPECT_EQ(printer.copiesPrinted(), 5);
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].caption, "Print Tickets");
  EXPECT_EQ(asker.asked[0].text, DesignerPrinter::kFailedText);
}

// On a printer with letter paper the tall sheet's upper tickets would be lost: the run names
// them and prints only when the user agrees.
TEST_F(TicketPrint, TheTallSheetOnLetterPaperNamesTheTicketsThatFallOffBeforePrinting) {
  layoutOn(kRaffleItem, "T808");
  shell->PRINTER()->keepOwnPaper(true);  // a printer's letter paper, though the output is a file
  answerPrint(dir.filePath("refused.pdf"), Request{16, "1"}, gui::No);
  d->PRINTIT();
  EXPECT_FALSE(QFile::exists(dir.filePath("refused.pdf")));
  ASSERT_FALSE(asker.asked.empty());
  EXPECT_EQ(asker.asked.back().kind, "message");
  // The paper is 8.5 x 11 in: the right-hand column and the row across the top edge are cut,
  // the rows above it are lost.
  EXPECT_EQ(asker.asked.back().text,
            "Copies 13-16 of each sheet fall outside the printer's paper and will not print. Copies 2, 4, 6, 8, 10-12 "
            "of each sheet reach past the edge of the printer's paper and will not print whole.\n\nTurn on \"Set "
            "printer paper size parameters\" to print on paper of the form's size. Print anyway?");

  answerPrint(dir.filePath("agreed.pdf"), Request{16, "1"}, gui::Yes);
  d->PRINTIT();
  const auto pages = testutil::pdfWords(dir.filePath("agreed.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].height, 11 * 72, 1);
  std::vector<int> got = numbersOf(pages[0]);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}
