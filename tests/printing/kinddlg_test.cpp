/*
 * Tests the prayer card, sign and list print dialogs. Each test drives its dialog through a
 * scripted asker: run queues an answer that works the dialog's widgets and returns its result,
 * then shows the dialog. The checks cover how the owner's format picks the preselected or shown
 * choice, and how the typed quantity and that choice set the device's sheet count and NFORM.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "gui/ask.h"
#include "print/printingdevice.h"
#include "printing/pcprintdlg.h"
#include "printing/rprintdlg.h"
#include "printing/siprintdlg.h"
#include "printing/printadjust.h"
#include "testowner.h"

using namespace printing;
using testing_printing::TestDevice;
using testing_printing::TestOwner;

namespace {
template <class D>
int run(D& d, std::function<void(D&)> act, gui::ScriptedAsker& asker) {
  // The answer captures d and ignores the QDialog it is handed, so it only fits when the dialog
  // shown is d itself.
  asker.answerDialog([&d, act](QDialog&) {
    act(d);
    return d.result();
  });
  return gui::asker().dialog(d);
}
}  // namespace

// ---- dialogs no designer opens ------------------------------------------------------------

TEST(PrayerCardDialog, FormDecidesChoiceAndSheets) {
  gui::ScriptedAsker asker;
  TestOwner owner;
  owner.format = "PC04";
  TestDevice device;
  PCPRINTDLG d(owner, &device);
  EXPECT_EQ(d.windowTitle(), "Print prayer cards");
  EXPECT_TRUE(d.RADIOBUTTON1->isChecked());
  EXPECT_FALSE(d.RADIOBUTTON2->isEnabled());
  EXPECT_TRUE(d.FIXEDTEXT1->font().underline());
  EXPECT_EQ(run<PCPRINTDLG>(d, [](PCPRINTDLG& q) {
    q.SINGLELINEEDIT1->setText("17");
    q.PUSHBUTTON1->click();
  }, asker), 1);
  EXPECT_EQ(device.COPIES(), 3);
  EXPECT_EQ(d.NFORM, 1);

  owner.format = "PC03";
  PCPRINTDLG e(owner, &device);
  EXPECT_TRUE(e.RADIOBUTTON2->isChecked());
  EXPECT_EQ(run<PCPRINTDLG>(e, [](PCPRINTDLG& q) {
    q.RADIOBUTTON3->click();
    q.SINGLELINEEDIT1->setText("17");
    q.PUSHBUTTON1->click();
  }, asker), 1);
  EXPECT_EQ(device.COPIES(), 5);
  EXPECT_EQ(e.NFORM, 3);
}

TEST(SignDialog, ChoiceOnlyOnSI01) {
  gui::ScriptedAsker asker;
  TestOwner owner;
  owner.format = "SI02";
  // Entry 26 of the one-based format array is the form's count. At two a sheet, the 5 signs typed
  // below take 3 sheets.
  owner.a[26 - 1] = 2;
  TestDevice device;
  SIPRINTDLG d(owner, &device);
  // The dialog is shown first because an unshown dialog reports every child as invisible, and the
  // check would then pass regardless.
  d.show();
  EXPECT_FALSE(d.GROUPBOX1->isVisible());
  EXPECT_EQ(d.NFORM, 1);
  EXPECT_EQ(run<SIPRINTDLG>(d, [](SIPRINTDLG& q) {
    q.SINGLELINEEDIT1->setText("5");
    q.PUSHBUTTON1->click();
  }, asker), 1);
  EXPECT_EQ(device.COPIES(), 3);

  owner.format = "SI01";
  SIPRINTDLG e(owner, &device);
  EXPECT_TRUE(e.RADIOBUTTON3->isChecked());
  EXPECT_EQ(e.NFORM, 2);
  EXPECT_EQ(run<SIPRINTDLG>(e, [](SIPRINTDLG& q) {
    q.RADIOBUTTON2->click();
    EXPECT_EQ(q.SINGLELINEEDIT1->text(), "  1");
    q.PUSHBUTTON1->click();
  }, asker), 1);
  EXPECT_EQ(e.NFORM, 3);
  EXPECT_TRUE(e.LLAND);
}

TEST(ListDialog, PrintAndCancel) {
  gui::ScriptedAsker asker;
  TestDevice device;
  RPRINTDLG d(nullptr, &device);
  EXPECT_EQ(d.windowTitle(), "Print list");
  EXPECT_EQ(d.FIXEDTEXT1->text(), "Print a list of the numbers drawn:");
  EXPECT_EQ(run<RPRINTDLG>(d, [](RPRINTDLG& q) { q.PUSHBUTTON1->click(); }, asker), 1);
  // A fresh dialog is used because d has already finished with result 1.
  RPRINTDLG e(nullptr, &device);
  EXPECT_NE(run<RPRINTDLG>(e, [](RPRINTDLG& q) { q.PUSHBUTTON3->click(); }, asker), 1);
}
