/*
 * Drives the addressee criteria dialog through scripted replies. Select stores the typed criteria
 * into the AddressCriteria passed in, trimmed and cut to field length, and SHOW answers 1. Cancel
 * answers 0 and leaves the criteria as they were.
 */
#include <QLineEdit>

#include "addressbook/mergelimitdlg.h"
#include "addressbook/scripted.h"

using namespace addresstest;
using addressbook::MERGELIMITDLG;

TEST(AddresseeCriteriaDialog, SelectTakesTheTypedCriteriaAndCancelKeepsThem) {
  merge::AddressCriteria criteria{"A", "", "", ""};
  gui::ScriptedAsker ask;
  ask.answerDialog(acting<MERGELIMITDLG>([](MERGELIMITDLG& d) {
    EXPECT_EQ(d.windowTitle(), QString("Select Addressee(s)"));
    EXPECT_EQ(d.SINGLELINEEDIT1->text(), QString("A"));  // the criteria last taken
    d.SINGLELINEEDIT1->clear();
    QTest::keyClicks(d.SINGLELINEEDIT2, "Smithsonian-Institution");  // 18 characters at most
    d.SINGLELINEEDIT3->setFocus();
    d.SINGLELINEEDIT3->setCursorPosition(0);
    // Putting the caret at the start first makes the typed digits fill the field from its
    // beginning.
    QTest::keyClicks(d.SINGLELINEEDIT3, "021");
    // The two trailing blanks are dropped, so CCLIM ends up as "Acme".
    QTest::keyClicks(d.SINGLELINEEDIT4, "Acme  ");
    click(d.PUSHBUTTON1);
  }));
  {
    MERGELIMITDLG dialog(nullptr, criteria);
    EXPECT_EQ(dialog.SHOW(), 1);
  }
  EXPECT_EQ(criteria.CSLIM, QString());
  EXPECT_EQ(criteria.CLLIM, QString("Smithsonian-Instit"));
  EXPECT_EQ(criteria.CZLIM, QString("021"));
  EXPECT_EQ(criteria.CCLIM, QString("Acme"));

  const merge::AddressCriteria before = criteria;
  ask.answerDialog(acting<MERGELIMITDLG>([](MERGELIMITDLG& d) {
    d.SINGLELINEEDIT4->setText("Other");
    click(d.PUSHBUTTON2);
  }));
  {
    MERGELIMITDLG dialog(nullptr, criteria);
    EXPECT_EQ(dialog.SHOW(), 0);
  }
  EXPECT_EQ(criteria.CCLIM, before.CCLIM);
  EXPECT_EQ(criteria.CZLIM, before.CZLIM);
}
