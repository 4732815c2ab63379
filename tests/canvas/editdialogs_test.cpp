/*
 * Tests the canvas edit dialogs: the rotatable-text editor, the month picker, the margin prompt
 * and the value-holding dialog. Dialogs run through gui::asker(), whose ScriptedAsker calls back
 * with the live dialog so a test can change its widgets and press a named button, and the dialog's
 * own result comes back. Checks cover titles, labels, layout in dialog units, how typed text
 * becomes the stored value, binding to a table field, and refusing characters outside
 * Windows-1252.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/dbserver.h"
#include "db/table.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include "canvas/editdialogs.h"
#include "gui/ask.h"
#include "support/testutil.h"
#include "gui/dialogunits.h"

namespace {

// Runs `dialog` through the question seam, pressing its button `button` after `edit`.
int run(QDialog& dialog, const char* button, std::function<void(QDialog&)> edit = {}) {
  // The callback edits the dialog first, then clicks the button found by object name; a missing
  // button returns -1, otherwise the result the click set.
  gui::ScriptedAsker asker;
  asker.answerDialog([&](QDialog& d) {
    if (edit) edit(d);
    auto* b = d.findChild<QPushButton*>(QLatin1String(button));
    if (!b) return -1;
    b->click();
    return d.result();
  });
  const int result = gui::asker().dialog(dialog);
  // Each run must pose exactly one question.
  EXPECT_EQ(asker.asked.size(), 1u);
  return result;
}

QPlainTextEdit* textOf(QDialog& d) { return d.findChild<QPlainTextEdit*>("MULTILINEEDIT1"); }

}  // namespace

TEST(EditDesc1, OkReturnsTheTrimmedTextCancelTheOriginal) {
  canvas::EDITDESC1 ok(nullptr, "  word  ");
  EXPECT_EQ(ok.windowTitle(), "Edit a rotatable text field");
  EXPECT_EQ(ok.FIXEDTEXT1->text(), "Enter text for rotatable text field.");
  EXPECT_EQ(ok.PUSHBUTTON1->text(), "&OK");
  EXPECT_EQ(ok.PUSHBUTTON2->text(), "&Cancel");
  // The given text is shown already trimmed.
  EXPECT_EQ(textOf(ok)->toPlainText(), "word");
  EXPECT_EQ(run(ok, "PUSHBUTTON1"), 1);
  EXPECT_EQ(ok.CTEXT, "word");

  canvas::EDITDESC1 cancel(nullptr, "  word  ");
  // Cancel leaves CTEXT as it was given, untrimmed, whatever was typed.
  EXPECT_EQ(run(cancel, "PUSHBUTTON2", [](QDialog& d) { textOf(d)->setPlainText("changed"); }), 0);
  EXPECT_EQ(cancel.CTEXT, "  word  ");
}

TEST(EditDesc1, LinesAreJoinedByCrLf) {
  canvas::EDITDESC1 d(nullptr, "one\r\ntwo");
  // CR LF in the given text shows as a plain line break in the editor.
  EXPECT_EQ(textOf(d)->toPlainText(), "one\ntwo");
  EXPECT_EQ(run(d, "PUSHBUTTON1", [](QDialog& dlg) { textOf(dlg)->setPlainText("  first\nsecond\nthird  "); }), 1);
  // On OK the text is trimmed at both ends and its lines rejoined with CR LF.
  EXPECT_EQ(d.CTEXT, "first\r\nsecond\r\nthird");

  canvas::EDITDESC1 empty(nullptr, "something");
  EXPECT_EQ(run(empty, "PUSHBUTTON1", [](QDialog& dlg) { textOf(dlg)->clear(); }), 1);
  EXPECT_EQ(empty.CTEXT, "");
}

TEST(EditDesc1, LaidOutInDialogUnits) {
  canvas::EDITDESC1 d(nullptr, "");
  const gui::DialogUnits du;
  // Geometry is written in dialog units and converted through gui::DialogUnits, so expected pixels
  // come from the same conversion.
  EXPECT_EQ(d.size(), QSize(du.x(228), du.y(132)));
  EXPECT_EQ(d.PUSHBUTTON1->geometry(), du.rect(50, 107, 53, 13));
  EXPECT_EQ(d.MULTILINEEDIT1->geometry(), du.rect(14, 23, 200, 73));
}

TEST(SelectMonth, OkReturnsThePickedDateClosingNone) {
  canvas::SELECTMONTH d(nullptr);
  EXPECT_EQ(d.windowTitle(), "Select Starting Month");
  EXPECT_EQ(d.FIXEDTEXT1->text(), "Click on month and year to change or just scroll .");
  EXPECT_EQ(run(d, "PUSHBUTTON1", [](QDialog& dlg) {
              dlg.findChild<QCalendarWidget*>("MONTHCALENDAR1")->setSelectedDate(QDate(2027, 3, 17));
            }),
            1);
  EXPECT_EQ(d.SDATE, QDate(2027, 3, 17));

  // Paging on from the picked day: the month on view counts, as the dialog's text says.
  canvas::SELECTMONTH paged(nullptr);
  EXPECT_EQ(run(paged, "PUSHBUTTON1", [](QDialog& dlg) {
              auto* calendar = dlg.findChild<QCalendarWidget*>("MONTHCALENDAR1");
              // After picking 12 December 2026 the view is paged three months on; SDATE follows
              // the month on view, March 2027, and only year and month are checked.
              calendar->setSelectedDate(QDate(2026, 12, 12));
              auto* next = calendar->findChild<QToolButton*>("qt_calendar_nextmonth");
              ASSERT_NE(next, nullptr);
              for (int i = 0; i < 3; ++i) next->click();
            }),
            1);
  EXPECT_EQ(paged.SDATE.year(), 2027);
  EXPECT_EQ(paged.SDATE.month(), 3);

  canvas::SELECTMONTH closed(nullptr);
  gui::ScriptedAsker asker;
  // Cancel answered without running the dialog returns 0 and leaves SDATE null.
  asker.answer(gui::Cancel);
  EXPECT_EQ(gui::asker().dialog(closed), 0);
  EXPECT_TRUE(closed.SDATE.isNull());
}

TEST(MarginSet, ReadsTheLeadingNumber) {
  struct {
    const char* typed;
    double inches;
  } cases[] = {{"1.5", 1.5}, {" 2", 2.0}, {"0.25in", 0.25}, {"abc", 0.0}, {"", 0.0}, {".5", 0.5}, {"-1", -1.0}};
  // Only the leading number is read: leading spaces are skipped, trailing text such as in is
  // ignored, a sign is kept, and text with no number gives 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    canvas::MARGINSET d(nullptr);
    EXPECT_EQ(run(d, "PUSHBUTTON1", [&](QDialog& dlg) {
                dlg.findChild<QLineEdit*>("SINGLELINEEDIT1")->setText(QString::fromLatin1(c.typed));
              }),
              1);
    EXPECT_DOUBLE_EQ(d.NMSET, c.inches);
  }
  canvas::MARGINSET cancelled(nullptr);
  EXPECT_EQ(run(cancelled, "PUSHBUTTON2"), 0);
  EXPECT_EQ(cancelled.windowTitle(), "Set left margin guide");
}

TEST(DlgIHold, KeepsAndShowsTheAssignedValue) {
  QWidget owner;
  canvas::DLGIHOLD d(&owner);
  // Without a server nothing is held, so the value starts invalid.
  EXPECT_FALSE(d.SINGLELINEEDIT1().isValid());
  d.SINGLELINEEDIT1(QVariant(42));
  EXPECT_EQ(d.SINGLELINEEDIT1(), QVariant(42));
  // Assigning also shows the value as text in the edit.
  EXPECT_EQ(d.edit()->text(), "42");
}

TEST(DlgIHold, ABoundServerHoldsTheValue) {
  QTemporaryDir dir;
  const QString path = dir.filePath("hold.dbf");
  ASSERT_TRUE(db::Table::create(path, {{"SINGLELINE", 'C', 20, 0}}));
  // Field names are cut to ten characters on disk; the server binds the long name to it.
  struct Server : db::DBSERVER {
    explicit Server(const QString& f) { INIT(f, false); }
    std::vector<db::FieldDescEntry> FIELDDESC() const override {
      return {{"SINGLELINEEDIT1", "SINGLELINE",
               std::make_shared<db::FIELDSPEC>(db::HYPERLABEL{"SINGLELINE", "", "", ""}, 'C', 20, 0)}};
    }
  } server(path);
  ASSERT_TRUE(server.USED());
  // A record is appended so there is a row for the dialog to write into.
  ASSERT_TRUE(server.APPEND());
  QWidget owner;
  canvas::DLGIHOLD d(&owner, 7, &server);
  d.SINGLELINEEDIT1(QVariant("Held"));
  // After COMMIT the field reads back the assigned text; the dialog's value is compared trimmed so
  // padding to the field's width of 20 does not matter.
  ASSERT_TRUE(server.COMMIT());
  EXPECT_EQ(server.FIELDTEXT("SINGLELINE"), "Held");
  EXPECT_EQ(d.SINGLELINEEDIT1().toString().trimmed(), "Held");
}

// The turned text is stored in the layout table: what Windows-1252 holds is kept exactly,
// anything else is refused as it is typed or pasted, with a message naming the field and
// the character.
TEST(EditDesc1, CharactersTheTableCannotHoldAreRefusedAsTheyAreEntered) {
  gui::ScriptedAsker asker;
  canvas::EDITDESC1 d(nullptr, QString::fromUtf8("Zoë"));
  QPlainTextEdit* edit = textOf(d);
  edit->moveCursor(QTextCursor::End);
  // Curly quotes and the euro sign are in Windows-1252, so this insertion is kept whole.
  edit->insertPlainText(QString::fromUtf8(" “Café” 5 €"));  // as a paste does
  EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("Zoë “Café” 5 €"));
  // A paste holding any refused character is dropped whole, with a single message naming its first
  // such character, 東.
  edit->insertPlainText(QString::fromUtf8(" 東京"));
  EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("Zoë “Café” 5 €"));
  // Typed one key at a time, Ł and ź are each refused with their own message while ó and d go in.
  testutil::typeText(edit, QString::fromUtf8("Łódź"));
  EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("Zoë “Café” 5 €ód"));
  ASSERT_EQ(asker.asked.size(), 3u);
  EXPECT_EQ(asker.asked[0].caption, "Character not allowed");
  EXPECT_EQ(asker.asked[0].text, QString::fromUtf8("\"Rotatable text\" cannot hold the character \"東\" (U+6771): only "
                                                   "the letters and signs of Windows-1252 can be stored there."));
  EXPECT_TRUE(asker.asked[1].text.contains(QString::fromUtf8("\"Ł\" (U+0141)")));
  EXPECT_TRUE(asker.asked[2].text.contains(QString::fromUtf8("\"ź\" (U+017A)")));
  // Clicking OK directly, without a run, still stores the text with every accepted character kept
  // exactly.
  d.PUSHBUTTON1->click();
  EXPECT_EQ(d.CTEXT, QString::fromUtf8("Zoë “Café” 5 €ód"));
}
