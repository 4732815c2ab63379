// The save layout dialog: the proposed name, the refused blank name and the
// question before an existing layout of the same form is overwritten.

#include "layoutdialogs/savelayout.h"

#include <QLabel>
#include <QLineEdit>

#include "gui/dialogunits.h"
#include "layoutdialogs/fixtures.h"
#include "layouts/layouts.h"

using layoutdialogs::SAVELAYOUT;
using namespace dialogtests;

namespace {

// The same two extra BK02 records as in the rename tests, added here in the opposite order.
class SaveLayout : public Tables {
 protected:
  void SetUp() override {
    Tables::SetUp();
    add({"BK02", "Gone", "", "", "", {}, true});
    add({"BK02", QString(40, 'L'), "", ""});
  }
  // One asker for the whole test records the dialog shown by SHOW as well as every box, in order,
  // so asked[0] is the dialog whenever SHOW runs.
  gui::ScriptedAsker asker;
};

}  // namespace

// An empty caption falls back to "Save this layout"; a name that starts with "<CM>" once trimmed
// counts as a placeholder and is not proposed, so "  <CM>new" leaves the edit empty.
TEST_F(SaveLayout, ProposesTheNameHeldButNoPlaceholder) {
  layouts::LAYOUTS olsv;
  SAVELAYOUT named(nullptr, olsv, "Save this Bookmark layout", "Beta", "BK02");
  EXPECT_EQ(named.windowTitle(), "Save this Bookmark layout");
  EXPECT_EQ(named.SINGLELINEEDIT1->text(), "Beta");
  EXPECT_EQ(named.FIXEDTEXT1->text(), "Enter name of layout");

  SAVELAYOUT placeholder(nullptr, olsv, "", "  <CM>new", "BK02");
  EXPECT_EQ(placeholder.windowTitle(), "Save this layout");
  EXPECT_EQ(placeholder.SINGLELINEEDIT1->text(), "");

  const gui::DialogUnits du(QStringLiteral("MS Sans Serif"), 8);
  EXPECT_EQ(named.size(), du.size(274, 81));
  EXPECT_EQ(named.SINGLELINEEDIT1->geometry(), du.rect(17, 27, 159, 13));
  EXPECT_EQ(named.PUSHBUTTON2->geometry(), du.rect(200, 47, 54, 12));
}

// The first insert fits the table's code page; the second holds "Ł", so all of it is refused and
// the earlier text stays as it was.
TEST_F(SaveLayout, ANameTheTableCannotHoldIsRefusedAsItIsEntered) {
  layouts::LAYOUTS olsv;
  SAVELAYOUT d(nullptr, olsv, "", "", "BK02");
  d.SINGLELINEEDIT1->insert(QString::fromUtf8("Zoë’s “card” €"));
  d.SINGLELINEEDIT1->insert(QString::fromUtf8(" Łódź"));  // pasted: refused whole
  EXPECT_EQ(d.SINGLELINEEDIT1->text(), QString::fromUtf8("Zoë’s “card” €"));
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].caption, "Character not allowed");
  EXPECT_TRUE(asker.asked[0].text.startsWith(QString::fromUtf8("\"Layout name\" cannot hold the character \"Ł\"")))
      << asker.asked[0].text.toStdString();
  // When SHOW runs the dialog, the callback stands in for the user, and its return value becomes
  // the dialog's result, which SHOW then returns.
  asker.answerDialog([&d](QDialog&) {
    EXPECT_TRUE(press(d, "PUSHBUTTON1"));
    return d.result();
  });
  EXPECT_EQ(d.SHOW(), 1);
  EXPECT_EQ(d.CLAY, QString::fromUtf8("Zoë’s “card” €"));
}

// A blank name is refused silently: OK does not close the dialog and no box is recorded, only
// Cancel closes it, and CLAY stays empty.
TEST_F(SaveLayout, ABlankNameIsRefused) {
  layouts::LAYOUTS olsv;
  SAVELAYOUT d(nullptr, olsv, "", "", "BK02");
  asker.answerDialog([&d](QDialog&) {
    d.SINGLELINEEDIT1->setText("    ");
    EXPECT_FALSE(press(d, "PUSHBUTTON1"));
    EXPECT_TRUE(press(d, "PUSHBUTTON2"));
    return d.result();
  });
  EXPECT_EQ(d.SHOW(), 0);
  EXPECT_EQ(asker.asked.size(), 1u);  // the dialog itself, no box
  EXPECT_EQ(d.CLAY, "");
}

// "  Beta " trims to the stored BK02 name, so OK asks first; Cancel in that box keeps the dialog
// open with the typed text untouched, and Ok lets it close with the trimmed name.
TEST_F(SaveLayout, AsksBeforeOverwritingALayoutOfTheSameNameAndForm) {
  layouts::LAYOUTS olsv;
  SAVELAYOUT d(nullptr, olsv, "", "Beta", "BK02");
  asker.answerDialog([&d](QDialog&) {
    d.SINGLELINEEDIT1->setText("  Beta ");
    EXPECT_FALSE(press(d, "PUSHBUTTON1"));  // Cancel in the box: the dialog stays
    EXPECT_EQ(d.SINGLELINEEDIT1->text(), "  Beta ");
    EXPECT_TRUE(press(d, "PUSHBUTTON1"));
    return d.result();
  });
  // The queued answers go to the boxes in the order they are asked: Cancel to the first overwrite
  // question, Ok to the second.
  asker.answer(gui::Cancel).answer(gui::Ok);
  EXPECT_EQ(d.SHOW(), 1);
  EXPECT_EQ(d.CLAY, "Beta");
  ASSERT_EQ(asker.asked.size(), 3u);
  EXPECT_EQ(asker.asked[1].caption, "Name already exists.");
  EXPECT_EQ(asker.asked[1].text, "Existing layout will be overwritten.");
  EXPECT_EQ(asker.asked[1].icon, gui::Icon::Question);
  EXPECT_EQ(asker.asked[1].buttons, gui::Buttons::OkCancel);
}

// Unlike rename, this check is case-sensitive and limited to the same form; deleted records do not
// count; a hand-typed "<CM>" name is an ordinary name; and a typed name is cut to 40 before it is
// compared and saved.
TEST_F(SaveLayout, WhichNamesAreTaken) {
  struct Case {
    QString typed;
    bool asks;
    QString saved;
  };
  const std::vector<Case> cases{
      {"beta", false, "beta"},                   // another letter case is another layout
      {"Alpha", false, "Alpha"},                 // a name of another form
      {"Gone", false, "Gone"},                   // a deleted layout's name is free
      {"<CM>typed", false, "<CM>typed"},         // typed by hand, it is a name like others
      {QString(45, 'L'), true, QString(40, 'L')},  // compared and saved as stored: 40 characters
  };
  layouts::LAYOUTS olsv;
  for (const Case& c : cases) {
    // Each case queues one Ok; when no box is asked, the answer is simply left unused.
    gui::ScriptedAsker a;
    SAVELAYOUT d(nullptr, olsv, "", "", "BK02");
    d.SINGLELINEEDIT1->setText(c.typed);
    a.answer(gui::Ok);
    EXPECT_TRUE(press(d, "PUSHBUTTON1")) << c.typed.toStdString();
    EXPECT_EQ(a.asked.size(), c.asks ? 1u : 0u) << c.typed.toStdString();
    EXPECT_EQ(d.CLAY, c.saved);
    EXPECT_EQ(d.result(), 1);
  }
}
