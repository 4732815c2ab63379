// The Font Selection dialog, asked through the question seam as a designer asks it,
// and the font sample of the tool bar.

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "canvas/fonts.h"
#include "canvas/fontsample.h"
#include "canvas/newgetfont.h"
#include "canvas/textformatsink.h"
#include "gui/ask.h"
#include "richedit/richedit20.h"

using canvas::NEWGETFONT;

namespace {

// Reads the format of the whole sample text. Heights are twenty per point in these tests: 19 gives
// 380, 36 gives 720, 30 gives 600.
richedit::CHARFORMAT sampleFormat(const richedit::RICHEDIT20* edit) { return edit->charFormat(richedit::SCF_ALL); }

// Clicks the item of `list` whose trimmed text is `text`, as the mouse does.
void clickItem(QListWidget* list, const QString& text) {
  // Matches on trimmed text because face items carry padding (the face list's current text is also
  // compared trimmed), and scrolls first so the item's rectangle lies inside the viewport and the
  // click lands on it.
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->text().trimmed() != text) continue;
    list->scrollToItem(list->item(i));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
    return;
  }
  // No match records a non-fatal failure and the test goes on with nothing clicked.
  ADD_FAILURE() << "no item " << text.toStdString();
}

// Sends a synthetic FocusOut straight to the edit, so its leaving logic runs without moving real
// focus; the tests use it to take a typed face or size.
void leave(QLineEdit* edit) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(edit, &out);
}

// What a designer does: write the values, show them, ask.
int ask(NEWGETFONT& dialog, const QString& face, int style, int size, bool underline = false) {
  // The caller's values are written first and SETVALUES is called after all of them and before the
  // question, so the dialog opens showing them; in these tests a result of 1 means the dialog was
  // confirmed.
  dialog.CFACE = face;
  dialog.NSTYLE = style;
  dialog.NSIZE = size;
  dialog.LULIN = underline;
  dialog.SETVALUES();
  return gui::asker().dialog(dialog);
}

TEST(NewGetFont, OpensWithItsListsAndTheCallersValues) {
  gui::ScriptedAsker asker;
  NEWGETFONT dialog;
  // Only the colour is written here; face, style, size and underline are written by ask.
  dialog.NRED = 0;
  dialog.NGREEN = 0;
  dialog.NBLUE = 255;
  // The scripted answer runs while the dialog is up; PUSHBUTTON2 is the button that makes the
  // result 1.
  asker.answerDialog([](QDialog& d) {
    auto& f = static_cast<NEWGETFONT&>(d);
    EXPECT_EQ(f.LISTBOX1->count(), canvas::installedFonts().size());
    // The size list holds 26 entries, and entry 14 is "20".
    EXPECT_EQ(f.LISTBOX2->count(), 26);
    EXPECT_EQ(f.LISTBOX2->item(14)->text(), "20");
    EXPECT_EQ(f.LISTBOX3->count(), 4);
    EXPECT_EQ(f.LISTBOX3->currentItem()->text(), "Bold Italic");
    EXPECT_EQ(f.SINGLELINEEDIT3->text(), "Bold Italic");
    EXPECT_EQ(f.SINGLELINEEDIT1->text(), "Liberation Serif");
    EXPECT_EQ(f.LISTBOX1->currentItem()->text().trimmed(), "Liberation Serif");
    // 19 is not in the size list, so the edit shows it while no size row is current or selected.
    EXPECT_EQ(f.SINGLELINEEDIT2->text(), "19");
    EXPECT_TRUE(f.LISTBOX2->selectedItems().isEmpty());
    EXPECT_EQ(f.LISTBOX2->currentRow(), -1);
    const richedit::CHARFORMAT s = sampleFormat(f.RICHEDIT1);
    EXPECT_EQ(f.RICHEDIT1->toPlainText(), "AaBbCcDd...");
    // 380 is 19 points at twenty per point.
    EXPECT_EQ(s.height, 380);
    EXPECT_EQ(s.effects & (richedit::CFE_BOLD | richedit::CFE_ITALIC), richedit::CFE_BOLD | richedit::CFE_ITALIC);
    EXPECT_TRUE(s.effects & richedit::CFE_UNDERLINE);
    EXPECT_TRUE(f.CHECKBOX1->isChecked());
    EXPECT_EQ(s.face, "Liberation Serif");
    EXPECT_EQ(s.colour, QColor(0, 0, 255));
    f.PUSHBUTTON2->click();
    return f.result();
  });
  EXPECT_EQ(ask(dialog, "Liberation Serif", NEWGETFONT::BoldItalic, 19, true), 1);
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].kind, "dialog");
  EXPECT_EQ(asker.asked[0].caption, "Font Selection");
  // Nothing was changed by the user.
  for (bool changed : {dialog.LCFACE, dialog.LCSTYLE, dialog.LCSIZE, dialog.LCULIN, dialog.LCSTKO, dialog.LCCOLOR})
    EXPECT_FALSE(changed);
}

TEST(NewGetFont, PickingInTheListsSetsTheValuesAndTheirFlags) {
  gui::ScriptedAsker asker;
  NEWGETFONT dialog;
  asker.answerDialog([](QDialog& d) {
    auto& f = static_cast<NEWGETFONT&>(d);
    f.show();
    // The face that is already chosen, chosen again, still counts.
    clickItem(f.LISTBOX1, "Liberation Sans");
    EXPECT_TRUE(f.LCFACE);
    clickItem(f.LISTBOX3, "Italic");
    clickItem(f.LISTBOX2, "36");
    EXPECT_EQ(f.SINGLELINEEDIT3->text(), "Italic");
    EXPECT_EQ(f.SINGLELINEEDIT2->text(), "36");
    const richedit::CHARFORMAT s = sampleFormat(f.RICHEDIT1);
    // 720 is 36 points at twenty per point.
    EXPECT_EQ(s.height, 720);
    EXPECT_EQ(s.effects & (richedit::CFE_BOLD | richedit::CFE_ITALIC), richedit::CFE_ITALIC);
    // A press dragged from one size to another chooses the one it ends on.
    const QRect from = f.LISTBOX2->visualItemRect(f.LISTBOX2->item(1));
    const QRect to = f.LISTBOX2->visualItemRect(f.LISTBOX2->item(3));
    QTest::mousePress(f.LISTBOX2->viewport(), Qt::LeftButton, {}, from.center());
    QTest::mouseMove(f.LISTBOX2->viewport(), to.center());
    QTest::mouseRelease(f.LISTBOX2->viewport(), Qt::LeftButton, {}, to.center());
    // Lets queued signals from the release arrive before NSIZE is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.NSIZE, 8);
    EXPECT_EQ(f.SINGLELINEEDIT2->text(), "8");
    // Setting the row without a click still updates the size: the final check expects 36, not the
    // dragged 8.
    f.LISTBOX2->setCurrentRow(f.LISTBOX2->row(f.LISTBOX2->findItems("36", Qt::MatchExactly).first()));
    // The keyboard moves the current style: that is a choice too.
    f.LISTBOX3->setFocus();
    f.LISTBOX3->setCurrentRow(2);
    EXPECT_EQ(f.NSTYLE, NEWGETFONT::Bold);
    f.PUSHBUTTON2->click();
    return f.result();
  });
  ASSERT_EQ(ask(dialog, "Liberation Sans", NEWGETFONT::Regular, 12), 1);
  EXPECT_EQ(dialog.CFACE, "Liberation Sans");
  EXPECT_EQ(dialog.NSIZE, 36);
  EXPECT_EQ(dialog.NSTYLE, NEWGETFONT::Bold);
  EXPECT_TRUE(dialog.LCFACE && dialog.LCSTYLE && dialog.LCSIZE);
  EXPECT_FALSE(dialog.LCULIN || dialog.LCSTKO || dialog.LCCOLOR);
}

TEST(NewGetFont, CheckBoxesToggleTheirValueAndOnlyEverSetTheFlag) {
  gui::ScriptedAsker asker;
  NEWGETFONT dialog;
  asker.answerDialog([](QDialog& d) {
    auto& f = static_cast<NEWGETFONT&>(d);
    f.show();
    QTest::mouseClick(f.CHECKBOX1, Qt::LeftButton);
    EXPECT_TRUE(f.LULIN);
    EXPECT_TRUE(sampleFormat(f.RICHEDIT1).effects & richedit::CFE_UNDERLINE);
    // Underline is clicked on and then off: the value ends false but LCULIN stays true, because a
    // flag is only ever set.
    QTest::mouseClick(f.CHECKBOX1, Qt::LeftButton);
    QTest::mouseClick(f.CHECKBOX2, Qt::LeftButton);
    EXPECT_FALSE(sampleFormat(f.RICHEDIT1).effects & richedit::CFE_UNDERLINE);
    EXPECT_TRUE(sampleFormat(f.RICHEDIT1).effects & richedit::CFE_STRIKEOUT);
    f.PUSHBUTTON2->click();
    return f.result();
  });
  ASSERT_EQ(ask(dialog, "Liberation Sans", NEWGETFONT::Regular, 12), 1);
  EXPECT_FALSE(dialog.LULIN);
  EXPECT_TRUE(dialog.LCULIN);
  EXPECT_TRUE(dialog.LSTKO);
  EXPECT_TRUE(dialog.LCSTKO);
}

TEST(NewGetFont, ColourComesFromTheColourQuestionAndACancelledOneChangesNothing) {
  gui::ScriptedAsker asker;
  NEWGETFONT dialog;
  dialog.NRED = 1;
  dialog.NGREEN = 2;
  dialog.NBLUE = 3;
  asker.answerDialog([](QDialog& d) {
    auto& f = static_cast<NEWGETFONT&>(d);
    // PUSHBUTTON1 asks the colour question; the first answer is scripted as a cancel, so NRED,
    // NGREEN and NBLUE keep 1, 2, 3.
    f.PUSHBUTTON1->click();  // cancelled
    EXPECT_FALSE(f.LCCOLOR);
    EXPECT_EQ(QColor(f.NRED, f.NGREEN, f.NBLUE), QColor(1, 2, 3));
    f.PUSHBUTTON1->click();  // confirmed
    EXPECT_EQ(sampleFormat(f.RICHEDIT1).colour, QColor(10, 120, 230));
    f.PUSHBUTTON2->click();
    return f.result();
  });
  // Scripted answers are used in order: the cancel goes to the first colour question and the
  // colour (10, 120, 230) to the second.
  asker.cancel();
  asker.answerFont(QFont(), QColor(10, 120, 230));
  ASSERT_EQ(ask(dialog, "Liberation Sans", NEWGETFONT::Regular, 12), 1);
  EXPECT_TRUE(dialog.LCCOLOR);
  EXPECT_EQ(QColor(dialog.NRED, dialog.NGREEN, dialog.NBLUE), QColor(10, 120, 230));
  // Three questions in all: the dialog, then the two colour questions.
  ASSERT_EQ(asker.asked.size(), 3u);
  EXPECT_EQ(asker.asked[1].kind, "colour");
  EXPECT_EQ(asker.asked[1].text, QColor(1, 2, 3).name());  // starts from the caller's colour
}

TEST(NewGetFont, TypedFaceAndSizeAreTakenOnLeavingTheirBoxWithoutAFlag) {
  gui::ScriptedAsker asker;
  NEWGETFONT dialog;
  asker.answerDialog([](QDialog& d) {
    auto& f = static_cast<NEWGETFONT&>(d);
    f.show();
    // Typing moves the list to the first entry that begins with the text; nothing else yet.
    f.SINGLELINEEDIT2->clear();
    // Typing "2" moves the list to "20", the first entry beginning with it, but NSIZE keeps 12
    // until the box is left.
    QTest::keyClicks(f.SINGLELINEEDIT2, "2");
    EXPECT_EQ(f.LISTBOX2->currentItem()->text(), "20");
    EXPECT_EQ(f.NSIZE, 12);
    QTest::keyClicks(f.SINGLELINEEDIT2, "6");
    EXPECT_EQ(f.LISTBOX2->currentItem()->text(), "26");
    // Backspace drops the "6", so "2" plus "100" leaves "2100".
    QTest::keyClick(f.SINGLELINEEDIT2, Qt::Key_Backspace);
    QTest::keyClicks(f.SINGLELINEEDIT2, "100");
    leave(f.SINGLELINEEDIT2);
    EXPECT_EQ(f.NSIZE, 2100);
    // Text that is not a number is taken as size 0.
    f.SINGLELINEEDIT2->setText("abc");
    leave(f.SINGLELINEEDIT2);
    EXPECT_EQ(f.NSIZE, 0);
    // Surrounding spaces are trimmed both in NSIZE and in the box text.
    f.SINGLELINEEDIT2->setText(" 19 ");
    leave(f.SINGLELINEEDIT2);
    EXPECT_EQ(f.NSIZE, 19);
    EXPECT_EQ(f.SINGLELINEEDIT2->text(), "19");
    EXPECT_EQ(f.LISTBOX2->currentRow(), -1);
    EXPECT_EQ(sampleFormat(f.RICHEDIT1).height, 380);

    // A face no entry holds stays the face and is shown in the sample.
    f.SINGLELINEEDIT1->clear();
    // Typed lower case, the list still moves to "Liberation Serif", yet on leaving the face stays
    // exactly as typed.
    QTest::keyClicks(f.SINGLELINEEDIT1, "liberation se");
    EXPECT_EQ(f.LISTBOX1->currentItem()->text().trimmed(), "Liberation Serif");
    leave(f.SINGLELINEEDIT1);
    EXPECT_EQ(f.CFACE, "liberation se");
    EXPECT_EQ(sampleFormat(f.RICHEDIT1).face, "liberation se");
    f.PUSHBUTTON2->click();
    return f.result();
  });
  ASSERT_EQ(ask(dialog, "Liberation Sans", NEWGETFONT::Regular, 12), 1);
  EXPECT_EQ(dialog.NSIZE, 19);
  EXPECT_EQ(dialog.CFACE, "liberation se");
  // Taking typed values sets neither LCSIZE nor LCFACE.
  EXPECT_FALSE(dialog.LCSIZE);
  EXPECT_FALSE(dialog.LCFACE);
}

TEST(NewGetFont, CancelGivesNoOneWhateverChanged) {
  gui::ScriptedAsker asker;
  NEWGETFONT dialog;
  asker.answerDialog([](QDialog& d) {
    auto& f = static_cast<NEWGETFONT&>(d);
    f.show();
    clickItem(f.LISTBOX2, "48");
    // PUSHBUTTON3 cancels, so the result is not 1 even though a size was clicked.
    f.PUSHBUTTON3->click();
    return f.result();
  });
  EXPECT_NE(ask(dialog, "Liberation Sans", NEWGETFONT::Regular, 12), 1);
  // Closing it without a button is no confirmation either.
  NEWGETFONT again;
  EXPECT_NE(ask(again, "Liberation Sans", NEWGETFONT::Regular, 12), 1);
  EXPECT_EQ(asker.unanswered, 1);
}

// A sink whose two methods do nothing; the tests set its fields directly and FONTSAMPLE reads
// effects, face and colour from it.
struct BoldRedFormat : canvas::TextFormatSink {
  void SETFONTINFO() override {}
  void SETALIGNMENT() override {}
};

TEST(FontSample, ShowsTheFaceAndSizeWithTheMirroredEffectsAndColour) {
  {
    canvas::FONTSAMPLE sample;
    EXPECT_EQ(sample.sample()->toPlainText(), "AaBbCc...");
    // With no sink, size 0 gives height 240, no effects and black.
    sample.FONTSET("Liberation Mono", 0);
    richedit::CHARFORMAT f = sampleFormat(sample.sample());
    EXPECT_EQ(f.height, 240);
    EXPECT_EQ(f.face, "Liberation Mono");
    EXPECT_EQ(f.effects & (richedit::CFE_BOLD | richedit::CFE_ITALIC | richedit::CFE_UNDERLINE), 0u);
    EXPECT_EQ(f.colour, QColor(Qt::black));
  }
  BoldRedFormat format;
  format.SFACE = "Liberation Serif";
  format.LBOLD = true;
  format.LUNDERLINE = true;
  format.NRED = 255;
  // The sink is global; FONTSAMPLE takes its face on construction.
  canvas::setTextFormatSink(&format);
  canvas::FONTSAMPLE sample;
  EXPECT_EQ(sampleFormat(sample.sample()).face, "Liberation Serif");
  sample.FONTSET("Liberation Sans", 30);
  const richedit::CHARFORMAT f = sampleFormat(sample.sample());
  // Cleared as soon as the format is read, so the global pointer does not outlive the local
  // `format`.
  canvas::setTextFormatSink(nullptr);
  // 600 is 30 points at twenty per point; italic and strikeout are not set in the sink, so they
  // stay off.
  EXPECT_EQ(f.height, 600);
  EXPECT_EQ(f.effects & (richedit::CFE_BOLD | richedit::CFE_ITALIC | richedit::CFE_UNDERLINE | richedit::CFE_STRIKEOUT),
            richedit::CFE_BOLD | richedit::CFE_UNDERLINE);
  EXPECT_EQ(f.colour, QColor(255, 0, 0));
}

}  // namespace
