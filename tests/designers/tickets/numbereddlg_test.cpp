/*
 * Tests for the numbered print dialogs, the number map, reprint pages and the page selection that
 * follows a booklet run. Each test builds a dialog over a TestOwner and a TestDevice and drives it
 * through gui::ScriptedAsker. Queued answerDialog callbacks fill fields and click buttons inside
 * the modal loop. Queued answers reply to the message boxes. asker.asked records every question in
 * order: the dialog itself is entry 0, so a warning shows up as entry 1 and a later question as
 * entry 2.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "gui/ask.h"
#include "print/printingdevice.h"
#include "designers/tickets/numbercheck.h"
#include "designers/tickets/numberedprintdialog.h"
#include "designers/tickets/pageselect.h"
#include "printing/testowner.h"

using namespace designers;
using namespace designers::tickets;
using testing_printing::TestDevice;
using testing_printing::TestOwner;

namespace {
// Flattens a NUMBERMAP into (number, sheet) pairs in map order, so a whole map can be compared
// with one literal.
std::vector<std::pair<int, int>> pairs(const NUMBERMAP& m) {
  std::vector<std::pair<int, int>> out;
  for (const auto& e : m) out.push_back({e.number, e.sheet});
  return out;
}
using P = std::vector<std::pair<int, int>>;
}  // namespace

// NUMMAP(count, start, consecutive, perSheet). With consecutive false the run spans ceil(10 / 4) =
// 3 sheets and deals the numbers across them in turn: 1 to sheet 1, 2 to sheet 2, 3 to sheet 3, 4
// back to sheet 1. Entries are listed sheet by sheet.
TEST(NumberMap, ConsecutiveAndBookletRuns) {
  EXPECT_EQ(pairs(NUMMAP(10, 1, false, 4)),
            (P{{1, 1}, {4, 1}, {7, 1}, {10, 1}, {2, 2}, {5, 2}, {8, 2}, {3, 3}, {6, 3}, {9, 3}}));
  // Consecutive fills each sheet in order, four at a time, leaving the last sheet short.
  EXPECT_EQ(pairs(NUMMAP(10, 1, true, 4)),
            (P{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 3}, {10, 3}}));
  // 8 numbers need only 2 sheets, so the deal alternates: odd numbers on sheet 1, even numbers on
  // sheet 2.
  EXPECT_EQ(pairs(NUMMAP(8, 1, false, 4)), (P{{1, 1}, {3, 1}, {5, 1}, {7, 1}, {2, 2}, {4, 2}, {6, 2}, {8, 2}}));
  EXPECT_EQ(pairs(NUMMAP(9, 1, false, 4)),
            (P{{1, 1}, {4, 1}, {7, 1}, {2, 2}, {5, 2}, {8, 2}, {3, 3}, {6, 3}, {9, 3}}));
  // 5 numbers still need 2 sheets, so sheet 1 takes three numbers and sheet 2 takes two.
  EXPECT_EQ(pairs(NUMMAP(5, 1, false, 4)), (P{{1, 1}, {3, 1}, {5, 1}, {2, 2}, {4, 2}}));
  // A per-sheet count of 0, or of 17 even when consecutive, puts one number on each sheet; the
  // numbers start at `start`.
  EXPECT_EQ(pairs(NUMMAP(3, 7, false, 0)), (P{{7, 1}, {8, 2}, {9, 3}}));
  EXPECT_EQ(pairs(NUMMAP(3, 7, true, 17)), (P{{7, 1}, {8, 2}, {9, 3}}));
  // A count of zero or below gives an empty map rather than an error.
  EXPECT_TRUE(NUMMAP(0, 1, true, 4).empty());
  EXPECT_TRUE(NUMMAP(-2, 1, false, 4).empty());
}

// A reprint takes exactly one sheet of the map a page and leaves the rest of it empty,
// never topping it up with the next sheet's numbers.
TEST(NumberMap, ReprintedSheetsKeepTheirOwnNumbers) {
  // The second argument is a 1-based map entry. Entry 5 is the first entry of sheet 2 (number 2),
  // so one page gives that sheet padded to 4 slots.
  const NUMBERMAP map = NUMMAP(10, 1, false, 4);
  auto pages = REPRINTPAGES(map, 5, 1, 4);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], (std::vector<std::optional<int>>{2, 5, 8, std::nullopt}));
  // Asking for 5 pages from entry 1 stops at the map's 3 sheets; page 3 is sheet 3.
  pages = REPRINTPAGES(map, 1, 5, 4);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[2], (std::vector<std::optional<int>>{3, 6, 9, std::nullopt}));
  // A per-sheet count of 0 yields no pages.
  EXPECT_TRUE(REPRINTPAGES(map, 1, 1, 0).empty());
}

// The owner's 26th value sets the sheet size that the dialog proposes as the quantity,
// right-aligned in four characters.
TEST(TicketDialog, OpensWithItsDefaultsAndModes) {
  TestOwner owner;
  owner.NCARDS = 4;
  owner.a[26 - 1] = 4;
  TestDevice device;
  TKPRINTDLG d(owner, &device, {.numbered = true});
  EXPECT_EQ(d.windowTitle(), "Print Coupons/Tickets");
  EXPECT_EQ(d.SINGLELINEEDIT1->text(), "   4");
  EXPECT_EQ(d.SINGLELINEEDIT2->text(), "1");
  EXPECT_TRUE(d.RADIOBUTTON1->isChecked());
  EXPECT_TRUE(d.CHECKBOX1->isChecked());
  EXPECT_FALSE(d.CHECKBOX2->isVisibleTo(&d));
  EXPECT_EQ(d.CPFX, "No. ");
  EXPECT_TRUE(d.LROW);
  EXPECT_FALSE(d.LNONO);
  EXPECT_EQ(d.NPMODE, 1);
  QStringList modes;
  for (int i = 0; i < d.COMBOBOX1->count(); ++i) modes << d.COMBOBOX1->itemText(i);
  EXPECT_EQ(modes, QStringList({"Standard print mode", "Print numbers only", "Print text and images only",
                                "Booklet recalculation mode"}));
  // Booklets propose five times the sheet.
  d.RADIOBUTTON2->click();
  // Booklet mode proposes 5 × 4 = 20 and clears LROW; going back to consecutive restores 4.
  EXPECT_EQ(d.SINGLELINEEDIT1->text(), "  20");
  EXPECT_FALSE(d.LROW);
  d.RADIOBUTTON1->click();
  EXPECT_EQ(d.SINGLELINEEDIT1->text(), "   4");
  // Mode 2 takes the numbering away.
  d.COMBOBOX1->setCurrentIndex(2);
  emit d.COMBOBOX1->activated(2);
  EXPECT_EQ(d.NPMODE, 2);
  EXPECT_FALSE(d.SINGLELINEEDIT2->isEnabled());
  EXPECT_FALSE(d.RADIOBUTTON1->isEnabled());
  d.COMBOBOX1->setCurrentIndex(1);
  emit d.COMBOBOX1->activated(1);
  EXPECT_EQ(d.NPMODE, 3);
  EXPECT_TRUE(d.SINGLELINEEDIT2->isEnabled());

  // The owner's 31st value only sets up this second dialog. Without numbering the dialog offers
  // one mode and disables every numbering control.
  owner.a[31 - 1] = "1 up tickets";
  TKPRINTDLG n(owner, &device, {.numbered = false});
  EXPECT_EQ(n.COMBOBOX1->count(), 1);
  EXPECT_FALSE(n.RADIOBUTTON1->isEnabled());
  EXPECT_FALSE(n.CHECKBOX1->isEnabled());
  EXPECT_FALSE(n.SINGLELINEEDIT2->isEnabled());
  EXPECT_EQ(n.windowTitle(), "Print Sheets");
  EXPECT_EQ(n.FIXEDTEXT1->text(), "Enter number of sheets required");
  EXPECT_EQ(n.CHECKBOX1->text(), "Print ''No. ''  before each number");
}

// Each warned case lies one count past an unwarned one with the same start: 001 with 999 and 1000,
// 02 with 98 and 99, 999999 with 1 and 2.
TEST(TicketDialog, PrintReadsTheRequestAndAsksAboutOverflow) {
  struct Case {
    const char* start;
    const char* count;
    bool warned;
  };
  const std::vector<Case> cases{{"001", "999", false}, {"001", "1000", true}, {"0", "10", false},
                                {"0", "9999", false},  {"02", "98", false},    {"02", "99", true},     {"999999", "1", false}, {"999999", "2", true},
                                {"1", "9999", false},  {"", "5", false}};
  for (const Case& c : cases) {
    gui::ScriptedAsker asker;
    TestOwner owner;
    owner.a[26 - 1] = 4;
    TestDevice device;
    // The device starts at 7 copies; every accepted print leaves it at 1.
    device.COPIES(7);
    TKPRINTDLG d(owner, &device, {.numbered = true});
    asker.answerDialog([&](QDialog&) {
      d.SINGLELINEEDIT2->setText(c.start);
      d.SINGLELINEEDIT1->setText(c.count);
      d.CHECKBOX1->setChecked(false);
      d.PUSHBUTTON1->click();
      return d.result();
    });
    // Queued for the overflow question, which comes after the dialog's own entry in asked.
    if (c.warned) asker.answer(gui::Ok);
    EXPECT_EQ(gui::asker().dialog(d), 1) << c.start << " " << c.count;
    EXPECT_EQ(asker.asked.size(), c.warned ? 2u : 1u) << c.start << " " << c.count;
    if (c.warned) {
      EXPECT_EQ(asker.asked[1].caption, NumberedPrintDialog::kOverflowCaption);
      EXPECT_EQ(asker.asked[1].text, NumberedPrintDialog::kOverflowText);
      EXPECT_EQ(asker.asked[1].buttons, gui::Buttons::OkCancel);
    }
    EXPECT_EQ(d.NSTART, c.start);
    EXPECT_EQ(d.NCARDS, QString(c.count).toInt());
    // CHECKBOX1 was unticked in the callback, and LNONO reads as its opposite.
    EXPECT_TRUE(d.LNONO);
    EXPECT_EQ(device.COPIES(), 1);
  }
}

// Three attempts in one modal session: the overflow is cancelled, a count of 0 is refused, then 10
// with the prefix ticked is accepted.
TEST(TicketDialog, CancelOnOverflowKeepsTheDialogOpenAndCountsBelowOneAreRefused) {
  gui::ScriptedAsker asker;
  TestOwner owner;
  TestDevice device;
  TKPRINTDLG d(owner, &device, {.numbered = true});
  asker.answerDialog([&](QDialog&) {
    d.SINGLELINEEDIT2->setText("02");
    d.SINGLELINEEDIT1->setText("99");
    d.CHECKBOX1->setChecked(false);
    d.PUSHBUTTON1->click();
    EXPECT_NE(d.result(), 1);
    EXPECT_TRUE(d.LNONO);
    d.SINGLELINEEDIT1->setText("0");
    d.PUSHBUTTON1->click();
    EXPECT_NE(d.result(), 1);
    d.CHECKBOX1->setChecked(true);
    d.SINGLELINEEDIT1->setText("10");
    d.PUSHBUTTON1->click();
    return d.result();
  });
  // Only the overflow question gets a scripted answer. The count refusal becomes asked[2] without
  // one, and the dialog stays open.
  asker.answer(gui::Cancel);
  EXPECT_EQ(gui::asker().dialog(d), 1);
  ASSERT_EQ(asker.asked.size(), 3u);
  EXPECT_EQ(asker.asked[2].caption, printing::kCountCaption);
  EXPECT_FALSE(d.LNONO);
  EXPECT_EQ(d.NCARDS, 10);
}

// The start must be a number the run can begin from; Roman figures out of their range are
// warned of as an overflow is, and only where a field prints them.
TEST(TicketDialog, StartNumberAndRomanRangeAreCheckedBeforePrinting) {
  // Printed cases keep NSTART exactly as typed, spaces and empty text included. Every other
  // outcome falls back to the retry with "1", which is why NSTART becomes "1".
  enum Outcome { Printed, StartRefused, RomanWarned, OverflowWarned };
  struct Case {
    const char* start;
    const char* count;
    bool roman;
    int mode;  // combo index: 0 standard, 2 text and images only
    Outcome outcome;
  };
  // Mode 2 accepts "abc" and the out-of-range Roman run, so neither check applies there. 3990 with
  // 10 passes but with 11 is warned, as is a Roman start of 0. With Roman on, 999999 plus 2 raises
  // the overflow question, not the Roman one.
  const std::vector<Case> cases{
      {"-5", "4", false, 0, StartRefused},  {"abc", "4", false, 0, StartRefused}, {"1.5", "4", false, 0, StartRefused},
      {" 12 ", "4", false, 0, Printed},     {"", "4", false, 0, Printed},        {"abc", "4", false, 2, Printed},
      {"3990", "10", true, 0, Printed},     {"3990", "11", true, 0, RomanWarned}, {"0", "4", true, 0, RomanWarned},
      {"5000", "20", false, 0, Printed},    {"3990", "11", true, 2, Printed},    {"999999", "2", true, 0, OverflowWarned},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " / " + c.count);
    gui::ScriptedAsker asker;
    TestOwner owner;
    TestDevice device;
    TKPRINTDLG d(owner, &device, {.numbered = true, .roman = c.roman});
    asker.answerDialog([&](QDialog&) {
      d.COMBOBOX1->setCurrentIndex(c.mode);
      emit d.COMBOBOX1->activated(c.mode);
      d.SINGLELINEEDIT2->setText(c.start);
      d.SINGLELINEEDIT1->setText(c.count);
      d.PUSHBUTTON1->click();
      // A refusal keeps the dialog open; a warning answered Cancel too.
      if (d.result() == 1) return 1;
      d.SINGLELINEEDIT2->setText("1");
      d.SINGLELINEEDIT1->setText("4");
      d.PUSHBUTTON1->click();
      return d.result();
    });
    // Only warnings need an answer. Cancel keeps the dialog open for the retry, while a refused
    // start is a plain message.
    if (c.outcome == RomanWarned || c.outcome == OverflowWarned) asker.answer(gui::Cancel);
    EXPECT_EQ(gui::asker().dialog(d), 1);
    switch (c.outcome) {
      case Printed:
        ASSERT_EQ(asker.asked.size(), 1u);
        EXPECT_EQ(d.NSTART, c.start);
        break;
      case StartRefused:
        ASSERT_EQ(asker.asked.size(), 2u);
        EXPECT_EQ(asker.asked[1].caption, kStartCaption);
        EXPECT_EQ(asker.asked[1].text, kStartText);
        EXPECT_EQ(d.NSTART, "1");
        break;
      case RomanWarned:
      case OverflowWarned:
        ASSERT_EQ(asker.asked.size(), 2u);
        EXPECT_EQ(asker.asked[1].caption, c.outcome == RomanWarned ? kRomanCaption
                                                                    : NumberedPrintDialog::kOverflowCaption);
        EXPECT_EQ(asker.asked[1].buttons, gui::Buttons::OkCancel);
        EXPECT_EQ(d.NSTART, "1");
        break;
    }
  }
}

namespace {
// A booklet run of 10 tickets from "1", 4 to a sheet, in booklet recalculation mode, with
// the page selection driven by `select`.
struct BookletRun {
  // Sets a 4-per-sheet owner, optionally switches to booklets, then selects combo index 3, which
  // the tests read back as NPMODE 4.
  explicit BookletRun(bool booklets = true) {
    owner.a[26 - 1] = 4;
    d = std::make_unique<TKPRINTDLG>(owner, &device, NumberedLayout{.numbered = true});
    if (booklets) d->RADIOBUTTON2->click();
    d->COMBOBOX1->setCurrentIndex(3);
    emit d->COMBOBOX1->activated(3);
  }
  // Queues, in the order the questions arrive, the print dialog's fill-in, an optional Ok for the
  // overflow question and the page selection callback. It returns the print dialog's result.
  int print(std::function<void(PAGESELECT&)> select, const char* start = "1", const char* count = "10",
            bool overflow = false) {
    asker.answerDialog([this, start, count](QDialog&) {
      d->SINGLELINEEDIT2->setText(start);
      d->SINGLELINEEDIT1->setText(count);
      d->PUSHBUTTON1->click();
      return d->result();
    });
    if (overflow) asker.answer(gui::Ok);
    asker.answerDialog([select](QDialog& q) {
      auto& s = dynamic_cast<PAGESELECT&>(q);
      select(s);
      return s.result();
    });
    return gui::asker().dialog(*d);
  }
  gui::ScriptedAsker asker;
  TestOwner owner;
  TestDevice device;
  std::unique_ptr<TKPRINTDLG> d;
};
}  // namespace

// The page selection opens showing the run's first and last numbers. Ticking CHECKBOX2 enables the
// sheets field and fills it with "1". Ticket 5 lies on map sheet 2, whose first entry is 5, so
// NSITEM is 5 and one sheet gives NPAGES 1.
TEST(PageSelection, OpensWithTheRunAndBuildsTheMap) {
  BookletRun run;
  EXPECT_EQ(run.d->NPMODE, 4);
  EXPECT_EQ(run.print([](PAGESELECT& s) {
    EXPECT_EQ(s.windowTitle(), "Select Pages");
    EXPECT_EQ(s.SINGLELINEEDIT5->text(), "1");
    EXPECT_EQ(s.SINGLELINEEDIT6->text(), "10");
    EXPECT_FALSE(s.SINGLELINEEDIT2->isEnabled());
    s.CHECKBOX2->click();
    EXPECT_EQ(s.SINGLELINEEDIT2->text(), "1");
    s.SINGLELINEEDIT3->setText("5");
    s.PUSHBUTTON1->click();
  }), 1);
  EXPECT_EQ(pairs(run.d->ATNUMS),
            (P{{1, 1}, {4, 1}, {7, 1}, {10, 1}, {2, 2}, {5, 2}, {8, 2}, {3, 3}, {6, 3}, {9, 3}}));
  EXPECT_EQ(run.d->NSITEM, 5);
  EXPECT_EQ(run.d->NPAGES, 1);
  // Reprinting that sheet prints 2, 5, 8 and an empty slot.
  EXPECT_EQ(REPRINTPAGES(run.d->ATNUMS, run.d->NSITEM, run.d->NPAGES, 4)[0],
            (std::vector<std::optional<int>>{2, 5, 8, std::nullopt}));
}

TEST(PageSelection, ChoicesGiveFirstEntryAndSheets) {
  struct Case {
    bool booklets;
    bool all;
    const char* sheets;
    const char* ticket;
    int nsitem, npages;
  };
  // Traced on the 10-ticket map. In booklets, ticket 6 lies on sheet 3, which starts at entry 8
  // and leaves 1 sheet. Consecutively, ticket 6 lies on sheet 2, which starts at entry 5 and
  // leaves 2 sheets. Asking for 5 sheets from ticket 1 stops at 3. "008" lies on booklet sheet 2,
  // at entry 5.
  for (const Case c : {Case{true, false, "5", "1", 1, 3}, Case{true, true, "", "6", 8, 1},
                       Case{false, true, "", "6", 5, 2}, Case{true, false, "1", "008", 5, 1}}) {
    BookletRun run(c.booklets);
    EXPECT_EQ(run.print([&](PAGESELECT& s) {
      if (c.all) {
        s.CHECKBOX3->click();
        s.SINGLELINEEDIT4->setText(c.ticket);
      } else {
        s.CHECKBOX2->click();
        s.SINGLELINEEDIT2->setText(c.sheets);
        s.SINGLELINEEDIT3->setText(c.ticket);
      }
      s.PUSHBUTTON1->click();
    }), 1);
    EXPECT_EQ(run.d->NSITEM, c.nsitem) << c.ticket;
    EXPECT_EQ(run.d->NPAGES, c.npages) << c.ticket;
  }
}

// Ticket 11 is past the last number, 0 is before the first, and empty or zero sheets are refused.
// The range message is asked[2], after the dialog and the page selection. Cancelling it leaves
// NSITEM and NPAGES at 0.
TEST(PageSelection, RefusesNumbersOutOfRangeAndAnEmptyChoice) {
  for (const auto& [sheets, ticket] : std::vector<std::pair<const char*, const char*>>{
           {"1", "11"}, {"1", "0"}, {"", "5"}, {"0", "5"}}) {
    BookletRun run;
    EXPECT_NE(run.print([&](PAGESELECT& s) {
      s.CHECKBOX2->click();
      s.SINGLELINEEDIT2->setText(sheets);
      s.SINGLELINEEDIT3->setText(ticket);
      s.PUSHBUTTON1->click();
      EXPECT_NE(s.result(), 1);
      s.PUSHBUTTON2->click();
    }), 1) << ticket;
    ASSERT_EQ(run.asker.asked.size(), 3u);
    EXPECT_EQ(run.asker.asked[2].caption, PAGESELECT::kRangeCaption);
    EXPECT_EQ(run.asker.asked[2].text, PAGESELECT::kRangeText);
    EXPECT_EQ(run.d->NSITEM, 0);
    EXPECT_EQ(run.d->NPAGES, 0);
  }
  // Clicking "Print " twice leaves neither choice ticked: the user is told so.
  BookletRun run;
  EXPECT_NE(run.print([](PAGESELECT& s) {
    s.CHECKBOX2->click();
    s.CHECKBOX2->click();
    // The second click unticks the box, yet the sheets field stays enabled.
    EXPECT_TRUE(s.SINGLELINEEDIT2->isEnabled());
    s.PUSHBUTTON1->click();
    EXPECT_NE(s.result(), 1);
    s.PUSHBUTTON2->click();
  }), 1);
  ASSERT_EQ(run.asker.asked.size(), 3u);
  EXPECT_EQ(run.asker.asked[2].caption, PAGESELECT::kNoChoiceCaption);
}

// After OK on the overflow question the page selection still follows.
TEST(PageSelection, FollowsTheOverflowQuestion) {
  // Start "007" with 1000 tickets shows a last number of 1006. The page selection is asked only
  // after the overflow question is answered Ok.
  BookletRun run;
  EXPECT_EQ(run.print([](PAGESELECT& s) {
    EXPECT_EQ(s.SINGLELINEEDIT5->text(), "007");
    EXPECT_EQ(s.SINGLELINEEDIT6->text(), "1006");
    s.CHECKBOX3->click();
    s.SINGLELINEEDIT4->setText("1000");
    s.PUSHBUTTON1->click();
  }, "007", "1000", true), 1);
  ASSERT_EQ(run.asker.asked.size(), 3u);
  EXPECT_EQ(run.asker.asked[1].caption, NumberedPrintDialog::kOverflowCaption);
  EXPECT_EQ(run.asker.asked[2].caption, "Select Pages");
  EXPECT_FALSE(run.d->ATNUMS.empty());
  EXPECT_GT(run.d->NPAGES, 0);
}

// The pages dialog lists three prefixes: row 0 is empty, row 1 is "No. " and row 2 is "# ".
// Changing the row updates CPFX at once.
TEST(PagesDialog, PrefixListAndModes) {
  TestOwner owner;
  TestDevice device;
  TPPRINTDLG d(owner, &device, {.numbered = true});
  EXPECT_EQ(d.windowTitle(), "Print pages");
  EXPECT_EQ(d.COMBOBOX1->count(), 3);
  EXPECT_EQ(d.LISTBOX1->count(), 3);
  EXPECT_EQ(d.LISTBOX1->currentRow(), 0);
  EXPECT_TRUE(d.CPFX.isEmpty());
  d.LISTBOX1->setCurrentRow(1);
  EXPECT_EQ(d.CPFX, "No. ");
  d.LISTBOX1->setCurrentRow(2);
  EXPECT_EQ(d.CPFX, "# ");
  d.LISTBOX1->setCurrentRow(0);
  EXPECT_TRUE(d.CPFX.isEmpty());
  d.COMBOBOX1->setCurrentIndex(2);
  emit d.COMBOBOX1->activated(2);
  EXPECT_EQ(d.NPMODE, 2);
  EXPECT_FALSE(d.SINGLELINEEDIT2->isEnabled());
  gui::ScriptedAsker asker;
  asker.answerDialog([&](QDialog&) {
    d.SINGLELINEEDIT1->setText("12");
    d.PUSHBUTTON1->click();
    return d.result();
  });
  // In mode 2 the disabled start field still yields NSTART "1", and LNONO is false.
  EXPECT_EQ(gui::asker().dialog(d), 1);
  EXPECT_EQ(d.NCARDS, 12);
  EXPECT_EQ(d.NSTART, "1");
  EXPECT_FALSE(d.LNONO);
}
