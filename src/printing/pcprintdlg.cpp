/*
 * Builds the prayer-card print dialog and turns its count and form-size choice into a print
 * request. PrayerCardPrintForm lays out the controls; PCPRINTDLG fills them from the owner and, on
 * Print, checks the count and printer, sets the device's copies and records the chosen form in
 * NFORM.
 */
#include "printing/pcprintdlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/dialogunits.h"
#include "printing/request.h"
#include "print/printingdevice.h"
#include "printrun/printowner.h"
#include "printrun/placement.h"

namespace printing {

using gui::control;

PrayerCardPrintForm::PrayerCardPrintForm(QWidget* parent) : gui::DIALOGWINDOW(parent) {
  gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  frameDialog(this, "PCPRINTDLG", "Print prayer cards", 263, 111, du);
  SINGLELINEEDIT1 = control<QLineEdit>(this, "SINGLELINEEDIT1", QString(), du, 141, 81, 27, 12);
  FIXEDTEXT1 =
      control<QLabel>(this, "FIXEDTEXT1", QStringLiteral("Enter actual number of cards required"), du, 14, 84, 121, 13);
  QFont underlined = gui::DialogUnits::dialogFont(QStringLiteral("MS Sans Serif"), 8);
  underlined.setUnderline(true);
  FIXEDTEXT1->setFont(underlined);
  PUSHBUTTON1 = control<QPushButton>(this, "PUSHBUTTON1", QStringLiteral("&Print"), du, 184, 14, 54, 12);
  PUSHBUTTON2 = control<QPushButton>(this, "PUSHBUTTON2", QStringLiteral("&Setup"), du, 184, 38, 54, 13);
  PUSHBUTTON3 = control<QPushButton>(this, "PUSHBUTTON3", QStringLiteral("&Cancel"), du, 184, 63, 54, 12);
  GROUPBOX1 = control<QGroupBox>(this, "GROUPBOX1", QStringLiteral("Print using form size"), du, 17, 13, 137, 55);
  RADIOBUTTON1 = control<QRadioButton>(this, "RADIOBUTTON1", QStringLiteral("8 1/2''  x  11''"), du, 26, 39, 80, 11);
  RADIOBUTTON2 = control<QRadioButton>(this, "RADIOBUTTON2", QStringLiteral("8 1/2''  x  10''"), du, 26, 26, 80, 11);
  PUSHBUTTON4 = control<QPushButton>(this, "PUSHBUTTON4", QStringLiteral("&Adjustments"), du, 184, 88, 54, 12);
  RADIOBUTTON3 = control<QRadioButton>(this, "RADIOBUTTON3", QStringLiteral("8 1/2'' x 11'' (use reverse side)"), du,
                                       26, 52, 124, 11);
  // The group box is created after its radio buttons and would otherwise stack above them;
  // lowering it keeps them visible and clickable.
  GROUPBOX1->lower();
  // The radio buttons are children of the dialog, not of the group box, so this group is what
  // makes choosing one clear the others.
  auto* group = new QButtonGroup(this);
  for (QRadioButton* r : {RADIOBUTTON1, RADIOBUTTON2, RADIOBUTTON3}) group->addButton(r);
  const std::initializer_list<QAbstractButton*> buttons{PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, PUSHBUTTON4, RADIOBUTTON1, RADIOBUTTON2, RADIOBUTTON3};
  for (QAbstractButton* b : buttons)
    if (auto* p = qobject_cast<QPushButton*>(b)) p->setAutoDefault(false);
  dispatchClicks(buttons);
  // Tab follows the dialog as it reads: the choices down the left, then the buttons.
  tabOrder({"RADIOBUTTON2", "RADIOBUTTON1", "RADIOBUTTON3", "SINGLELINEEDIT1", "PUSHBUTTON1", "PUSHBUTTON2", "PUSHBUTTON3", "PUSHBUTTON4"});
}

PCPRINTDLG::PCPRINTDLG(PrintOwner& owner, print::PRINTINGDEVICE* device) : PrintDialog(owner, device) {
  takeFrom(owner);
  RADIOBUTTON2->setChecked(true);
  // PC04 formats allow only 8 1/2 x 11, so that choice is forced and the other two are locked.
  if (owner.formatId().trimmed().startsWith(QLatin1String("PC04"))) {
    RADIOBUTTON1->setChecked(true);
    RADIOBUTTON2->setEnabled(false);
    RADIOBUTTON3->setEnabled(false);
  }
  SINGLELINEEDIT1->setMaxLength(3);
  SINGLELINEEDIT1->setText(picture(NCARDS, 3));
}

PCPRINTDLG::~PCPRINTDLG() = default;

void PCPRINTDLG::print_() {
  const int count = leadingWhole(SINGLELINEEDIT1->text());
  // Text without leading digits reads as 0 and is refused here, before the printer is checked.
  if (refuseCountBelowOne(this, count)) return;
  if (refuseWithoutPrinter(this, device_)) return;
  NCARDS = count;
  const bool pc03 = owner_.formatId().trimmed().startsWith(QLatin1String("PC03"));
  // Copies are sheets, not cards: four cards to a sheet on PC03 formats and eight on all others.
  device_->COPIES(sheetsFor(NCARDS, pc03 ? 4 : 8));
  // 1 for 8 1/2 x 11, 3 for its reverse-side variant, otherwise 2 for 8 1/2 x 10.
  NFORM = RADIOBUTTON1->isChecked() ? 1 : RADIOBUTTON3->isChecked() ? 3 : 2;
  ENDDIALOG(1);
}

}  // namespace printing
