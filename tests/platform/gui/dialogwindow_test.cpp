/*
 * Checks that a dialog window hands its BUTTONCLICK override only the clicks of the buttons given
 * to dispatchClicks, naming each in upper case. It also checks that controls are found by name
 * ignoring case, and that ENDDIALOG sets the result and hides the window.
 */
#include "gui/dialogwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A form that ends with 1 on its first button and counts the clicks it hears of.
class Form : public gui::DIALOGWINDOW {
 public:
  Form() {
    ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("PushButton1"));
    box = new QCheckBox(QStringLiteral("&Keep"), this);
    box->setObjectName(QStringLiteral("CHECKBOX1"));
    auto* deaf = new QPushButton(QStringLiteral("&Other"), this);
    deaf->setObjectName(QStringLiteral("PUSHBUTTON2"));
    // The third button is made but not dispatched, so its clicks never reach BUTTONCLICK.
    dispatchClicks({ok, box});
  }
  void BUTTONCLICK(QAbstractButton* control) override {
    heard << nameOf(control);
    // The name is compared in upper case though it was set as PushButton1, as the heard list
    // expects.
    if (nameOf(control) == QLatin1String("PUSHBUTTON1")) ENDDIALOG(1);
  }
  QPushButton* ok = nullptr;
  QCheckBox* box = nullptr;
  QStringList heard;
};

}  // namespace

TEST(DialogWindow, ClicksOfTheDispatchedButtonsReachTheFormByName) {
  Form f;
  f.show();
  EXPECT_EQ(f.controlNamed(QStringLiteral("pushbutton1")), f.ok);
  EXPECT_EQ(f.controlNamed(QStringLiteral("LISTBOX1")), nullptr);
  QTest::mouseClick(f.box, Qt::LeftButton);
  QTest::mouseClick(qobject_cast<QPushButton*>(f.controlNamed(QStringLiteral("PUSHBUTTON2"))), Qt::LeftButton);
  EXPECT_EQ(f.heard, QStringList{"CHECKBOX1"});
  // Neither the check box nor the undispatched button ends the form.
  EXPECT_EQ(f.RESULT(), 0);
  QTest::mouseClick(f.ok, Qt::LeftButton);
  EXPECT_EQ(f.heard, (QStringList{"CHECKBOX1", "PUSHBUTTON1"}));
  EXPECT_EQ(f.RESULT(), 1);
  EXPECT_FALSE(f.isVisible());
}
