// The rename layout dialog on its own: which new names it accepts.

#include "layoutdialogs/renamelayout.h"

#include <QLabel>
#include <QLineEdit>

#include "gui/dialogunits.h"
#include "layoutdialogs/fixtures.h"

using layoutdialogs::RENAMELAYOUT;
using namespace dialogtests;

namespace {

// The base fixture holds Alpha under BK01, Beta under BK02 and Bingo night under BI01; this
// fixture adds two more BK02 records, so the cases below can collide with a stored name or with a
// deleted one.
class RenameLayout : public Tables {
 protected:
  void SetUp() override {
    Tables::SetUp();
    // Forty capital L's is the longest stored name, so a longer typed name that is cut to 40 lands
    // on this record.
    add({"BK02", QString(40, 'L'), "", ""});
    // The last field marks the record deleted, which is why "Gone" is accepted below as a free
    // name.
    add({"BK02", "Gone", "", "", "", {}, true});
  }
};

}  // namespace

// The dialog trims the name it is given before showing it; the geometry is compared in dialog
// units of the dialog's font, so the check does not depend on that font's pixel size.
TEST_F(RenameLayout, ShowsTheTrimmedNameInItsFrame) {
  RENAMELAYOUT d(nullptr, "  Beta  ", "BK02");
  EXPECT_EQ(d.windowTitle(), "Rename selected layout");
  EXPECT_EQ(d.SINGLELINEEDIT1->text(), "Beta");
  EXPECT_EQ(d.FIXEDTEXT1->text(), "Enter new name");
  const gui::DialogUnits du(QStringLiteral("MS Sans Serif"), 8);
  EXPECT_EQ(d.size(), du.size(225, 61));
  EXPECT_EQ(d.SINGLELINEEDIT1->geometry(), du.rect(10, 19, 205, 13));
  EXPECT_EQ(d.PUSHBUTTON2->geometry(), du.rect(132, 41, 54, 12));
}

// "accepted" means the OK press closed the dialog; "box" means exactly one message was asked. A
// blank name is refused without any box.
TEST_F(RenameLayout, WhichNewNamesAreAccepted) {
  struct Case {
    QString typed;
    bool accepted;
    bool box;  // refused with "Name already exists."
    QString name;
  };
  const std::vector<Case> cases{
      {"Beta", false, true, ""},                    // unchanged: itself
      {"bEtA", false, true, ""},                    // letter case ignored
      {QString(45, 'l'), false, true, ""},          // cut to 40, then that one's name
      {"   ", false, false, ""},                    // blank: refused like the save refuses it
      {"Alpha", true, false, "Alpha"},              // another form's name
      {"Gone", true, false, "Gone"},                // a deleted layout's name is free
      {"  Delta  ", true, false, "Delta"},
  };
  // Each case gets a fresh asker and dialog, so the number of recorded questions belongs to that
  // case alone.
  for (const Case& c : cases) {
    gui::ScriptedAsker asker;
    RENAMELAYOUT d(nullptr, "Beta", "BK02");
    d.SINGLELINEEDIT1->setText(c.typed);
    EXPECT_EQ(press(d, "PUSHBUTTON1"), c.accepted) << c.typed.toStdString();
    // ASSERT ends the test before asked[0] is read when no box was recorded.
    ASSERT_EQ(asker.asked.size(), c.box ? 1u : 0u) << c.typed.toStdString();
    if (c.box) {
      EXPECT_EQ(asker.asked[0].caption, "Name already exists.");
      EXPECT_EQ(asker.asked[0].text, "Please enter a different name.");
      EXPECT_EQ(asker.asked[0].icon, gui::Icon::Error);
      EXPECT_EQ(asker.asked[0].buttons, gui::Buttons::Ok);
    }
    if (c.accepted) {
      EXPECT_EQ(d.CNEWNAME, c.name);
      EXPECT_EQ(d.result(), 1);
    }
  }
  RENAMELAYOUT cancelled(nullptr, "Beta", "BK02");
  EXPECT_TRUE(press(cancelled, "PUSHBUTTON2"));
  EXPECT_EQ(cancelled.result(), 0);
}

// insert() replaces the selection the way a paste does; the whole insert is refused, and the box
// names the first character the table cannot hold.
TEST_F(RenameLayout, ANameTheTableCannotHoldIsRefusedAsItIsEntered) {
  gui::ScriptedAsker asker;
  RENAMELAYOUT d(nullptr, "Beta", "BK02");
  d.SINGLELINEEDIT1->selectAll();
  d.SINGLELINEEDIT1->insert(QString::fromUtf8("東京"));  // as a paste does
  EXPECT_EQ(d.SINGLELINEEDIT1->text(), "Beta");
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_TRUE(asker.asked[0].text.startsWith(QString::fromUtf8("\"Layout name\" cannot hold the character \"東\"")))
      << asker.asked[0].text.toStdString();
  d.SINGLELINEEDIT1->selectAll();
  // These characters are outside ASCII but fit the code page the fixture's reader opens the table
  // with (cp1252), so they are accepted.
  d.SINGLELINEEDIT1->insert(QString::fromUtf8("Zoë’s € card"));
  EXPECT_TRUE(press(d, "PUSHBUTTON1"));
  EXPECT_EQ(d.CNEWNAME, QString::fromUtf8("Zoë’s € card"));
}
