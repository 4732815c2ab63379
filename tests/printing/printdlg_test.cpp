/*
 * Tests the ten members of the common print dialog family and the print adjustment dialog they
 * open. A ScriptedAsker answers what gui::asker() shows. Answers queued with answerDialog are used
 * in the order the dialogs open, and asked records each dialog and message shown. The checks cover
 * the texts and counts proposed from the owner, the sheets Print sets on the device, and the
 * refusal of counts below one. They also cover Cancel and Setup, the adjustment spinners'
 * readings, ranges and diagram, OK with and without the keep box, and each member's layout.
 */
#include "printing/printdlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "db/table.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/dialogunits.h"
#include "layouts/formats.h"
#include "print/printingdevice.h"
#include "printing/printadjust.h"
#include "support/formstable.h"
#include "testowner.h"

using namespace printing;
using testing_printing::TestDevice;
using testing_printing::TestOwner;

namespace {

using Factory = std::function<std::unique_ptr<CommonPrintDialog>(PrintOwner&, print::PRINTINGDEVICE*)>;
// Returns a factory that builds D behind its CommonPrintDialog base, so one table of factories can
// run the same checks over every member.
template <class D>
Factory make() {
  return [](PrintOwner& o, print::PRINTINGDEVICE* d) { return std::make_unique<D>(o, d); };
}

// Shows `d` through the seam with `act` driving it; returns the dialog's result.
template <class D>
int run(D& d, std::function<void(D&)> act, gui::ScriptedAsker& asker) {
  // The answer casts the dialog it is handed to D rather than capturing d. D may then be the
  // CommonPrintDialog base while the dialog shown is any member; a dialog of another type makes
  // the cast throw std::bad_cast.
  asker.answerDialog([act](QDialog& q) {
    act(dynamic_cast<D&>(q));
    return dynamic_cast<D&>(q).result();
  });
  return gui::asker().dialog(d);
}

}  // namespace

TEST(CommonPrintDialogs, EveryMemberShowsItsTextsAndProposesTheOwnersCount) {
  struct Member {
    Factory f;
    const char* title;
    const char* prompt;
  };
  const std::vector<Member> members{
      {make<BKPRINTDLG>(), "Print Bookmarks", "Enter number of bookmarks required"},
      {make<CAPRINTDLG>(), "Print calendars", "Enter actual number of calendars required:"},
      {make<POPRINTDLG>(), "Print PostCards", "Enter number of postcards required"},
      {make<ENPRINTDLG>(), "Print Envelopes", "Enter number of envelopes required"},
      {make<LAPRINTDLG>(), "Print Labels", "Enter number of labels required"},
      {make<BCPRINTDLG>(), "Print Cards", "Enter number of cards required:"},
      {make<FOPRINTDLG>(), "Print Folders", "Enter actual number of folders required"},
      {make<RBPRINTDLG>(), "Print a register book page", "Enter number of  pages required:"},
      {make<INPRINTDLG>(), "Print Invitations", "Enter number of invitations required:"},
      {make<BUPRINTDLG>(), "Print Bulletins", "Enter actual number of bulletins required"}};
  TestOwner owner;
  // This count is proposed in the edit as "  4", right-aligned in three places.
  owner.NCARDS = 4;
  // Entries 28, 29 and 30 of the one-based format array give NHADJ, NVADJ and NSADJ. Each is read
  // as an integer whether it is stored as an int, a string or a double.
  owner.a[28 - 1] = 3;
  owner.a[29 - 1] = "-2";
  owner.a[30 - 1] = 7.0;
  TestDevice device;
  for (const Member& m : members) {
    auto d = m.f(owner, &device);
    SCOPED_TRACE(m.title);
    EXPECT_EQ(d->windowTitle(), m.title);
    EXPECT_EQ(d->FIXEDTEXT1->text(), m.prompt);
    EXPECT_EQ(d->PUSHBUTTON1->text(), "&Print");
    EXPECT_EQ(d->PUSHBUTTON2->text(), "&Setup");
    EXPECT_EQ(d->PUSHBUTTON3->text(), "&Cancel");
    EXPECT_EQ(d->PUSHBUTTON4->text(), "&Adjustments");
    EXPECT_EQ(d->SINGLELINEEDIT1->text(), "  4");
    EXPECT_EQ(d->NFORM, 0);
    EXPECT_EQ(d->NCARDS, 4);
    EXPECT_EQ(d->NHADJ, 3);
    EXPECT_EQ(d->NVADJ, -2);
    EXPECT_EQ(d->NSADJ, 7);
    EXPECT_FALSE(d->PUSHBUTTON1->isDefault());
  }
}

TEST(CommonPrintDialogs, PrintSetsTheSheetsOnTheDevice) {
  struct Case {
    Factory f;
    double nsub;
    const char* typed;
    int ncards;
    int copies;
  };
  // Bookmark, card, calendar and envelope rows expect sheetsFor(count, copiesPerSheet(entry 26)).
  // For example, 11 at 5 a sheet is 3, and an entry 26 outside 1 to 10 holds one a sheet, so 10 at
  // 12 is 10 sheets. Other rows are fixed only by their results. The last three rows read the
  // count from the leading digits, skipping spaces before them and stopping at the first
  // non-digit.
  const std::vector<Case> cases{
      {make<BKPRINTDLG>(), 5, "7", 7, 2},     {make<BKPRINTDLG>(), 5, "10", 10, 2},
      {make<BKPRINTDLG>(), 5, "11", 11, 3},   {make<BKPRINTDLG>(), 4, "9", 9, 3},
      // A bookmark form that does not say how many it holds prints one a sheet.
      {make<BKPRINTDLG>(), 0, "7", 7, 7},     {make<BKPRINTDLG>(), 12, "10", 10, 10},
      {make<POPRINTDLG>(), 0, "7", 7, 2},     {make<POPRINTDLG>(), 4, "9", 9, 3},
      // So does a card form: a quantity of 1 is one card on one sheet.
      {make<BCPRINTDLG>(), 0, "7", 7, 7},     {make<BCPRINTDLG>(), 11, "1", 1, 1},
      {make<BCPRINTDLG>(), 10, "21", 21, 3},
      {make<CAPRINTDLG>(), 0, "7", 7, 7},     {make<ENPRINTDLG>(), 12, "7", 7, 7},
      {make<LAPRINTDLG>(), 5, "30", 30, 1},   {make<LAPRINTDLG>(), 5, "31", 31, 2},
      {make<LAPRINTDLG>(), 1, "61", 61, 3},   {make<INPRINTDLG>(), 0, "5", 5, 3},
      {make<BKPRINTDLG>(), 5, "  7", 7, 2},   {make<BKPRINTDLG>(), 5, "7ab", 7, 2},
      {make<BKPRINTDLG>(), 5, "7.9", 7, 2}};
  gui::ScriptedAsker asker;
  for (const Case& c : cases) {
    TestOwner owner;
    owner.a[26 - 1] = c.nsub;
    TestDevice device;
    // Preset to 99 so that a Print that never set the sheets shows up as a failure.
    device.COPIES(99);
    auto d = c.f(owner, &device);
    SCOPED_TRACE(d->windowTitle().toStdString() + " " + c.typed);
    const int result = run<CommonPrintDialog>(*d, [&](CommonPrintDialog& q) {
      q.SINGLELINEEDIT1->setText(c.typed);
      q.PUSHBUTTON1->click();
    }, asker);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(d->NCARDS, c.ncards);
    EXPECT_EQ(device.COPIES(), c.copies);
  }
}

TEST(CommonPrintDialogs, ACountBelowOneIsRefusedAndTheDialogStaysOpen) {
  gui::ScriptedAsker asker;
  TestOwner owner;
  owner.a[26 - 1] = 5;
  TestDevice device;
  device.COPIES(3);
  BKPRINTDLG d(owner, &device);
  // Empty, zero, non-numeric and negative text all count as below one. The same dialog is shown
  // for each attempt, so clearing asked makes the two records belong to this attempt alone.
  for (const char* typed : {"", "0", "abc", "-3"}) {
    SCOPED_TRACE(typed);
    asker.asked.clear();
    const int result = run<BKPRINTDLG>(d, [&](BKPRINTDLG& q) {
      q.SINGLELINEEDIT1->setText(typed);
      q.PUSHBUTTON1->click();
    }, asker);
    EXPECT_NE(result, 1);
    ASSERT_EQ(asker.asked.size(), 2u);  // the dialog, then the message
    EXPECT_EQ(asker.asked[1].caption, kCountCaption);
    EXPECT_EQ(asker.asked[1].text, kCountText);
    EXPECT_EQ(device.COPIES(), 3);
  }
}

TEST(CommonPrintDialogs, CancelAndSetupLeaveTheDeviceAlone) {
  gui::ScriptedAsker asker;
  TestOwner owner;
  owner.a[26 - 1] = 5;
  TestDevice device;
  device.COPIES(3);
  BKPRINTDLG d(owner, &device);
  // One answer drives the whole visit. Setup opens a second dialog, which asker.cancel() below
  // answers; then a count is typed and Cancel closes the print dialog.
  asker.answerDialog([&](QDialog&) {
    d.PUSHBUTTON2->click();  // the setup, cancelled below
    d.SINGLELINEEDIT1->setText("20");
    d.PUSHBUTTON3->click();
    return d.result();
  });
  asker.cancel();
  EXPECT_NE(gui::asker().dialog(d), 1);
  ASSERT_EQ(asker.asked.size(), 2u);
  EXPECT_EQ(asker.asked[1].kind, "dialog");
  EXPECT_EQ(asker.asked[1].caption, "Print Setup");
  EXPECT_EQ(device.COPIES(), 3);
  // Still 0, so Cancel never took the typed 20.
  EXPECT_EQ(d.NCARDS, 0);
}

// Without a device of the caller's the dialog prints on one of its own.
TEST(CommonPrintDialogs, WithoutADeviceTheCopiesStayInTheDialog) {
  gui::ScriptedAsker asker;
  TestOwner owner;
  owner.a[26 - 1] = 2;
  // A null device makes the dialog print on its own device, reached through device(), which here
  // writes to a temporary PDF file.
  BUPRINTDLG d(owner, nullptr);
  d.device().setPdfFile(QDir::temp().filePath(QStringLiteral("stn-test-device.pdf")));
  EXPECT_EQ(run<BUPRINTDLG>(d, [](BUPRINTDLG& q) {
    q.SINGLELINEEDIT1->setText("5");
    q.PUSHBUTTON1->click();
  }, asker), 1);
  // 5 at two a sheet is 3 sheets, and they are set on the dialog's own device.
  EXPECT_EQ(d.device().COPIES(), 3);
}

// ---- print adjustment -------------------------------------------------------------------

TEST(PrintAdjust, OpensWithTheRequestsReadingsAndTheFormsDescription) {
  TestOwner owner;
  // A default PrintRequest reads as no shift and no scale, so the diagram's scaled rectangle
  // equals its reference.
  PrintRequest zero;
  PRINTADJUST a(owner.dialogParent(), zero, owner);
  EXPECT_EQ(a.windowTitle(), "Print adjustments");
  EXPECT_EQ(a.SINGLELINEEDIT1->text(), "0");
  EXPECT_EQ(a.SINGLELINEEDIT2->text(), "0");
  EXPECT_EQ(a.SINGLELINEEDIT3->text(), "0%");
  EXPECT_EQ(a.scaledRect(), a.referenceRect());
  EXPECT_FALSE(a.CHECKBOX1->isChecked());
  EXPECT_EQ(a.FIXEDTEXT5->text(), "5 up bookmark form");
  EXPECT_EQ(a.FIXEDTEXT4->text(), "Selected format is: ");

  PrintRequest r;
  r.NHADJ = 5;
  r.NVADJ = -3;
  r.NSADJ = 10;
  PRINTADJUST b(owner.dialogParent(), r, owner);
  EXPECT_EQ(b.SINGLELINEEDIT1->text(), "Right 5/32 Inch");
  EXPECT_EQ(b.SINGLELINEEDIT2->text(), "Down 3/32 Inch");
  EXPECT_EQ(b.SINGLELINEEDIT3->text(), "10% larger than normal");
  // The reference is 40 x 60, as scaledRectFor(0) gives, so 10% larger is 44 x 66.
  EXPECT_EQ(b.scaledRect(), QSize(44, 66));
}

TEST(PrintAdjust, SpinnersRewriteTheReadingsAndTheDiagramWithinTheirRanges) {
  TestOwner owner;
  PrintRequest r;
  PRINTADJUST a(owner.dialogParent(), r, owner);
  // At plus and minus 20% the 40 x 60 reference becomes 48 x 72 and 32 x 48. A value of -30 is
  // held at -20, just as 40 on the horizontal spinner is held at 32.
  a.VERTICALSPINNER2->setValue(20);
  EXPECT_EQ(a.SINGLELINEEDIT3->text(), "20% larger than normal");
  EXPECT_EQ(a.scaledRect(), QSize(48, 72));
  a.VERTICALSPINNER2->setValue(-20);
  EXPECT_EQ(a.SINGLELINEEDIT3->text(), "20% smaller than normal");
  EXPECT_EQ(a.scaledRect(), QSize(32, 48));
  a.VERTICALSPINNER2->setValue(-30);
  EXPECT_EQ(a.VERTICALSPINNER2->value(), -20);
  a.HORIZONTALSPINNER1->setValue(-7);
  EXPECT_EQ(a.SINGLELINEEDIT1->text(), "Left 7/32 Inch");
  a.HORIZONTALSPINNER1->setValue(40);
  EXPECT_EQ(a.HORIZONTALSPINNER1->value(), 32);
  a.VERTICALSPINNER1->setValue(12);
  EXPECT_EQ(a.SINGLELINEEDIT2->text(), "Up 12/32 Inch");
  // Moving a spinner changes nothing of the result before "&OK".
  EXPECT_EQ(a.NADJH, 0);
  EXPECT_EQ(a.NADJV, 0);
  EXPECT_EQ(a.NADJS, 0);
  // Sizes are truncated, not rounded: at 3%, 41.2 x 61.8 becomes 41 x 61, and at -3%, 38.8 x 58.2
  // becomes 38 x 58.
  for (const auto& [s, size] : std::vector<std::pair<int, QSize>>{
           {5, {42, 63}}, {3, {41, 61}}, {0, {40, 60}}, {-3, {38, 58}}})
    EXPECT_EQ(PRINTADJUST::scaledRectFor(s), size) << s;
}

TEST(PrintAdjust, TheUpperAndRightArrowsCountUpUnderTheMouse) {
  TestOwner owner;
  PrintRequest r;
  PRINTADJUST a(owner.dialogParent(), r, owner);
  a.show();
  // Waited for so the spinners have their laid-out sizes and arrow children before points are
  // hit-tested.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
  // Pressed where a user presses: a quarter into the spinner from its upper (right) end
  // and from its lower (left) end.
  const auto press = [](gui::Spinner* s, bool upper, int times) {
    // A spinner taller than it is wide counts up at its top; a wider one counts up at its right
    // end.
    const bool vertical = s->height() > s->width();
    const QPoint at = vertical ? QPoint(s->width() / 2, upper ? s->height() / 4 : s->height() * 3 / 4)
                               : QPoint(upper ? s->width() * 3 / 4 : s->width() / 4, s->height() / 2);
    // childAt finds the arrow under the point, and the click is sent in that arrow's own
    // coordinates.
    QWidget* arrow = s->childAt(at);
    ASSERT_NE(arrow, nullptr);
    for (int i = 0; i < times; ++i) QTest::mouseClick(arrow, Qt::LeftButton, {}, arrow->mapFrom(s, at));
  };
  struct Case {
    gui::Spinner* spinner;
    QLineEdit* reading;
    QString upTwice, downThrice;
  };
  // Each spinner starts at 0. Two steps up and then three down leave it at -1, which reads as one
  // step down, left or smaller.
  for (const Case& c : {Case{a.VERTICALSPINNER1, a.SINGLELINEEDIT2, "Up 2/32 Inch", "Down 1/32 Inch"},
                        Case{a.VERTICALSPINNER2, a.SINGLELINEEDIT3, "2% larger than normal", "1% smaller than normal"},
                        Case{a.HORIZONTALSPINNER1, a.SINGLELINEEDIT1, "Right 2/32 Inch", "Left 1/32 Inch"}}) {
    press(c.spinner, true, 2);
    EXPECT_EQ(c.reading->text(), c.upTwice) << c.spinner->objectName().toStdString();
    press(c.spinner, false, 3);
    EXPECT_EQ(c.reading->text(), c.downThrice) << c.spinner->objectName().toStdString();
  }
  // The end of a range holds.
  a.VERTICALSPINNER2->setValue(20);
  press(a.VERTICALSPINNER2, true, 1);
  EXPECT_EQ(a.VERTICALSPINNER2->value(), 20);
}

TEST(PrintAdjust, OkWithoutTheBoxChangesOnlyThisPrint) {
  gui::ScriptedAsker asker;
  TestOwner owner;
  owner.a[26 - 1] = 5;
  TestDevice device;
  BKPRINTDLG d(owner, &device);
  // This answer goes to the print dialog, which opens Adjustments twice and then cancels. The next
  // two answers go to those two adjustment dialogs, in that order.
  asker.answerDialog([&](QDialog&) {
    d.PUSHBUTTON4->click();
    d.PUSHBUTTON4->click();
    d.PUSHBUTTON3->click();
    return d.result();
  });
  asker.answerDialog([](QDialog& q) {
    auto& a = dynamic_cast<PRINTADJUST&>(q);
    a.HORIZONTALSPINNER1->setValue(16);
    a.VERTICALSPINNER1->setValue(-4);
    a.VERTICALSPINNER2->setValue(5);
    a.PUSHBUTTON1->click();
    return a.result();
  });
  int secondStart = -99;
  asker.answerDialog([&](QDialog& q) {
    auto& a = dynamic_cast<PRINTADJUST&>(q);
    secondStart = a.HORIZONTALSPINNER1->value();
    a.HORIZONTALSPINNER1->setValue(1);
    a.PUSHBUTTON2->click();  // cancelled: nothing changes
    return a.result();
  });
  gui::asker().dialog(d);
  // The second adjustment dialog opens on the 16 accepted in the first, and its cancel keeps all
  // three values.
  EXPECT_EQ(secondStart, 16);
  EXPECT_EQ(d.NHADJ, 16);
  EXPECT_EQ(d.NVADJ, -4);
  EXPECT_EQ(d.NSADJ, 5);
  // Without the keep box, the owner's entry 28 stays 0 and UPFORMAT is never called.
  EXPECT_EQ(owner.a[28 - 1].toInt(), 0);
  EXPECT_EQ(owner.upformats, 0);
}

// Kept with the form: the forms table holds the new values at once, also when the print
// is cancelled afterwards.
TEST(PrintAdjust, KeptAdjustmentIsWrittenIntoTheFormsRecord) {
  QTemporaryDir dir;
  // The forms table is written into a temporary data folder, so READFORM below sees only these two
  // records.
  files::setDataFolder(dir.path());
  ASSERT_TRUE(formstable::write(dir.filePath("formats.dbf"), {{.FOID = "BK02", .NSUB = 5}, {.FOID = "BK01", .NSUB = 5}}));
  struct Owner : TestOwner {
    // Counts each call and then runs the real update, so both the call and its effect on the table
    // can be checked.
    void UPFORMAT() override {
      ++upformats;
      PrintOwner::UPFORMAT();
    }
  } owner;
  gui::ScriptedAsker asker;
  TestDevice device;
  BKPRINTDLG d(owner, &device);
  asker.answerDialog([&](QDialog&) {
    d.PUSHBUTTON4->click();
    d.PUSHBUTTON3->click();
    return d.result();
  });
  asker.answerDialog([](QDialog& q) {
    auto& a = dynamic_cast<PRINTADJUST&>(q);
    a.HORIZONTALSPINNER1->setValue(-12);
    a.VERTICALSPINNER1->setValue(7);
    a.VERTICALSPINNER2->setValue(-15);
    a.CHECKBOX1->setChecked(true);
    a.PUSHBUTTON1->click();
    return a.result();
  });
  // The print itself is cancelled, yet the checked box has already written the values to entries
  // 28 to 30 and to the BK01 record, while BK02 keeps 0.
  EXPECT_NE(gui::asker().dialog(d), 1);
  EXPECT_EQ(owner.upformats, 1);
  EXPECT_EQ(owner.a[28 - 1].toInt(), -12);
  EXPECT_EQ(owner.a[29 - 1].toInt(), 7);
  EXPECT_EQ(owner.a[30 - 1].toInt(), -15);
  const auto form = layouts::READFORM("BK01");
  ASSERT_TRUE(form.has_value());
  EXPECT_EQ(form->XDEV, -12);
  EXPECT_EQ(form->YDEV, 7);
  EXPECT_EQ(form->SDEV, -15);
  EXPECT_EQ(layouts::READFORM("BK02")->XDEV, 0);
}

// Every member is laid out from its own template row in dialog units.
TEST(CommonPrintDialogs, LaidOutFromTheirTemplatesInDialogUnits) {
  // Converts dialog units to pixels for an 8-point MS Shell Dlg font.
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  TestOwner owner;
  TestDevice device;
  CAPRINTDLG ca(owner, &device);
  EXPECT_EQ(ca.size(), du.size(263, 111));
  EXPECT_EQ(ca.PUSHBUTTON2->geometry(), du.rect(184, 38, 54, 13));
  EXPECT_EQ(ca.SINGLELINEEDIT1->geometry(), du.rect(146, 81, 27, 12));
  BKPRINTDLG bk(owner, &device);
  // The bookmark dialog is 133 units high against the calendar's 111, so each member takes its own
  // template row.
  EXPECT_EQ(bk.size(), du.size(263, 133));
  EXPECT_EQ(bk.PUSHBUTTON4->geometry(), du.rect(184, 103, 54, 12));
  EXPECT_EQ(bk.FIXEDTEXT1->geometry(), du.rect(4, 91, 114, 13));
}
