/*
 * Drives the address editor and search dialogs as a user would, with QTest keys and the click
 * helper. UPDATER loads the C fields into the edits; the first push button saves them back with
 * RESULT 1, and the second cancels with RESULT 0. The state and phone edits keep the focus until
 * their checks pass.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "addressbook/dlgeditit.h"
#include "addressbook/dlgsearch.h"
#include "addressbook/scripted.h"
#include "canvas/contextmenu.h"
#include "canvas/editaids.h"

using namespace addresstest;
using addressbook::DLGEDITIT;

namespace {

// Positions in SINGLELINEEDIT as these tests index them.
enum { kLast, kFirst, kCompany, kAddress1, kAddress2, kCity, kState, kZip, kPhone, kCode, kEmail };

// Shows the editor as the user sees it, with the focus in its first edit.
void showActive(DLGEDITIT& d) {
  d.show();
  d.activateWindow();
  QApplication::setActiveWindow(&d);
  d.SINGLELINEEDIT[kLast]->setFocus();
  QApplication::processEvents();
}

// Leaves `edit` by Tab and lets the check's refocusing run.
void tabFrom(QWidget* edit) {
  edit->setFocus();
  QApplication::processEvents();
  QTest::keyClick(edit, Qt::Key_Tab);
  QApplication::processEvents();
  // A second pass, so events posted while the first pass runs are handled before the focus is
  // read.
  QApplication::processEvents();
}

}  // namespace

TEST(AddressEditor, AddModeStartsEmptyAndEditModeShowsTheValuesTrimmed) {
  DLGEDITIT add(nullptr, true);
  EXPECT_EQ(add.windowTitle(), QString("Add an address"));
  // Picture edits show their separators, and nothing else.
  for (auto* e : add.SINGLELINEEDIT)
    EXPECT_TRUE(e->displayText().remove('-').trimmed().isEmpty()) << e->objectName().toStdString();

  DLGEDITIT edit(nullptr, false);
  EXPECT_EQ(edit.windowTitle(), QString("Edit address"));
  edit.CLAST = "Lovelace            ";
  edit.CSTATE = "NY";
  edit.CPHONE = "-   -       ";  // how older versions stored no phone
  edit.CZIP = "10001-2345";
  edit.UPDATER();
  EXPECT_EQ(edit.SINGLELINEEDIT[kLast]->text(), QString("Lovelace"));
  // The unedited phone shows its separators and blanks; trimmed, that is "-   -".
  EXPECT_EQ(edit.SINGLELINEEDIT[kPhone]->displayText().trimmed(), QString("-   -"));
  EXPECT_EQ(edit.SINGLELINEEDIT[kZip]->displayText(), QString("10001-2345"));

  // Save hands back what the user typed trimmed, and every value left alone as it was
  // given (an older "no phone" included).
  edit.SINGLELINEEDIT[kFirst]->setFocus();
  QTest::keyClicks(edit.SINGLELINEEDIT[kFirst], "  Ada  ");
  click(edit.PUSHBUTTON1);
  EXPECT_EQ(edit.RESULT(), 1);
  EXPECT_EQ(edit.CFIRST, QString("Ada"));
  // The last name was never edited, so its trailing blanks are handed back.
  EXPECT_EQ(edit.CLAST, QString("Lovelace            "));
  EXPECT_EQ(edit.CPHONE, QString("-   -       "));
  EXPECT_EQ(edit.CSTATE, QString("NY"));
  EXPECT_EQ(edit.CZIP, QString("10001-2345"));

  // A phone cleared by the user is stored as empty.
  DLGEDITIT again(nullptr, false);
  again.CPHONE = "555-123-4567";
  again.UPDATER();
  again.SINGLELINEEDIT[kPhone]->selectAll();
  // Select all plus Delete empties the edit; the stored phone is then empty, not the picture's
  // separators.
  QTest::keyClick(again.SINGLELINEEDIT[kPhone], Qt::Key_Delete);
  click(again.PUSHBUTTON1);
  EXPECT_EQ(again.CPHONE, QString());
}

// Stored values the pictures cannot show are shown as stored and, left alone, kept; the
// state and phone checks judge only what the user edits.
TEST(AddressEditor, ValuesThePicturesCannotShowAreShownAndKeptAsStored) {
  DLGEDITIT d(nullptr, false);
  d.CSTATE = "ON";
  d.CZIP = "K1A 0B1   ";
  d.CPHONE = "+1 613 555";
  d.UPDATER();
  // Shown without the trailing blanks, yet saved below exactly as given, since the zip was not
  // edited.
  EXPECT_EQ(d.SINGLELINEEDIT[kZip]->displayText(), QString("K1A 0B1"));
  EXPECT_EQ(d.SINGLELINEEDIT[kPhone]->displayText(), QString("+1 613 555"));
  click(d.PUSHBUTTON1);
  EXPECT_EQ(d.RESULT(), 1);
  EXPECT_EQ(d.CSTATE, QString("ON"));
  EXPECT_EQ(d.CZIP, QString("K1A 0B1   "));
  EXPECT_EQ(d.CPHONE, QString("+1 613 555"));
}

TEST(AddressEditor, CancelKeepsTheCallersValues) {
  DLGEDITIT d(nullptr, false);
  d.CLAST = "Kept";
  d.UPDATER();
  QTest::keyClicks(d.SINGLELINEEDIT[kLast], "Changed");
  click(d.PUSHBUTTON2);
  EXPECT_EQ(d.RESULT(), 0);
  EXPECT_EQ(d.CLAST, QString("Kept"));
}

TEST(AddressEditor, StateAndPhoneKeepTheFocusUntilTheyPass) {
  DLGEDITIT d(nullptr, true);
  showActive(d);
  auto* state = d.SINGLELINEEDIT[kState];
  auto* phone = d.SINGLELINEEDIT[kPhone];
  const struct {
    const char* typed;
    bool passes;
  } states[] = {{"ny", true}, {"", true}, {"k", false}, {"zz", false}, {"wy", true}};
  // Lower-case input passes and is shown in upper case (see the WY check), and an empty state
  // passes. One letter or an unknown code keeps the focus.
  for (const auto& s : states) {
    state->setFocus();
    state->selectAll();
    state->del();
    QTest::keyClicks(state, s.typed);
    tabFrom(state);
    EXPECT_EQ(QApplication::focusWidget() != state, s.passes) << s.typed;
  }
  EXPECT_EQ(state->displayText(), QString("WY"));

  const struct {
    const char* typed;
    bool passes;
  } phones[] = {{"55512345", false}, {"5551234567", true}, {"", true}};
  // Eight digits keep the focus; ten digits, or none, let it go.
  for (const auto& p : phones) {
    phone->setFocus();
    phone->clear();
    phone->setCursorPosition(0);
    QTest::keyClicks(phone, p.typed);
    tabFrom(phone);
    EXPECT_EQ(QApplication::focusWidget() != phone, p.passes) << p.typed;
  }

  // Save refuses a state that fails, even when the click comes first.
  state->setText("Q");
  // setText skips the Tab check, so the refusal here comes from Save itself.
  click(d.PUSHBUTTON1);
  EXPECT_EQ(d.RESULT(), 0);
  state->setText("CA");
  phone->setText("555-123-4567");
  click(d.PUSHBUTTON1);
  EXPECT_EQ(d.RESULT(), 1);
  EXPECT_EQ(d.CSTATE, QString("CA"));
  EXPECT_EQ(d.CPHONE, QString("555-123-4567"));
}

TEST(AddressEditor, EnterAndTheArrowsWalkTheEditsAndLimitsHold) {
  DLGEDITIT d(nullptr, true);
  showActive(d);
  auto* email = d.SINGLELINEEDIT[kEmail];
  email->setFocus();
  QApplication::processEvents();
  // Return on the last edit wraps to the first, Down on the last stays put, and Up moves back one
  // edit.
  QTest::keyClick(email, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), d.SINGLELINEEDIT[kLast]);
  email->setFocus();
  QTest::keyClick(email, Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), email);
  QTest::keyClick(d.SINGLELINEEDIT[kCompany], Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), d.SINGLELINEEDIT[kFirst]);

  QTest::keyClicks(d.SINGLELINEEDIT[kLast], QString(25, 'x'));
  // The last name holds at most 20 characters and the code 5.
  EXPECT_EQ(d.SINGLELINEEDIT[kLast]->text().size(), 20);
  QTest::keyClicks(d.SINGLELINEEDIT[kCode], "ABCDEFG");
  EXPECT_EQ(d.SINGLELINEEDIT[kCode]->text(), QString("ABCDE"));
}

TEST(AddressSearchDialog, HoldsTheRangeAndCodeTyped) {
  addressbook::DLGSEARCH d(nullptr, {"FAM", "WORK"});
  // The expected title ends in a blank.
  EXPECT_EQ(d.windowTitle(), QString("Search "));
  EXPECT_EQ(d.FIXEDTEXT1->text(), QString("Last name from:"));
  QTest::keyClicks(d.SINGLELINEEDIT1, "B");
  QTest::keyClicks(d.SINGLELINEEDIT2, "D");
  // Index 2 is "WORK", the second given code, so the combo box holds one entry ahead of the given
  // codes.
  d.COMBOBOXEX1->setCurrentIndex(2);
  const merge::AddressSearch c = d.criteria();
  EXPECT_EQ(c.lastFrom, QString("B"));
  EXPECT_EQ(c.lastTo, QString("D"));
  EXPECT_EQ(c.type, QString("WORK"));
}
