/*
 * Builds the sign print dialog: four push buttons, a count field and three size choices in a group
 * box. SIPRINTDLG takes the owner's values and shows NCARDS in the count field. It shows the size
 * choices only for formats beginning "SI01". A click on a size choice reaches otherControl, which
 * sets NFORM and proposes a count. print_ checks the count and the printer, keeps the count, sets
 * the device's sheet repeats and marks the landscape choice before it ends the dialog with 1.
 */
#include "printing/siprintdlg.h"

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

SignPrintForm::SignPrintForm(QWidget* parent) : gui::DIALOGWINDOW(parent) {
  gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  frameDialog(this, "SIPRINTDLG", "Print Signs", 263, 132, du);
  PUSHBUTTON1 = control<QPushButton>(this, "PUSHBUTTON1", QStringLiteral("&Print"), du, 194, 20, 54, 12);
  PUSHBUTTON2 = control<QPushButton>(this, "PUSHBUTTON2", QStringLiteral("&Setup"), du, 194, 48, 54, 12);
  PUSHBUTTON3 = control<QPushButton>(this, "PUSHBUTTON3", QStringLiteral("&Cancel"), du, 194, 75, 54, 13);
  PUSHBUTTON4 = control<QPushButton>(this, "PUSHBUTTON4", QStringLiteral("&Adjustments"), du, 194, 103, 54, 12);
  SINGLELINEEDIT1 = control<QLineEdit>(this, "SINGLELINEEDIT1", QString(), du, 158, 91, 26, 12);
  FIXEDTEXT1 = control<QLabel>(this, "FIXEDTEXT1", QStringLiteral("Enter number of signs required:"), du, 10, 92, 146,
                               13);
  GROUPBOX1 = control<QGroupBox>(this, "GROUPBOX1", QStringLiteral("Select form size"), du, 16, 8, 161, 64);
  RADIOBUTTON1 = control<QRadioButton>(this, "RADIOBUTTON1",
                                       QStringLiteral("2 per 8 1/2''  x  11'' page (top and bottom)"), du, 26, 38, 148,
                                       11);
  RADIOBUTTON2 = control<QRadioButton>(this, "RADIOBUTTON2", QStringLiteral("1 per  5 1/2''  x  8 1/2'' form"), du,
                                       26, 53, 108, 11);
  RADIOBUTTON3 = control<QRadioButton>(this, "RADIOBUTTON3", QStringLiteral("1 per 8 1/2'' x 11'' page (top only)"),
                                       du, 26, 22, 117, 11);
  // The group box is a sibling of the radio buttons, not their parent, so lowering it keeps it
  // from being drawn over them.
  GROUPBOX1->lower();
  // The button group ties the three size choices together as one exclusive set; it is parented to
  // the dialog.
  auto* group = new QButtonGroup(this);
  for (QRadioButton* r : {RADIOBUTTON1, RADIOBUTTON2, RADIOBUTTON3}) group->addButton(r);
  const std::initializer_list<QAbstractButton*> buttons{PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, PUSHBUTTON4, RADIOBUTTON1, RADIOBUTTON2, RADIOBUTTON3};
  // Only push buttons pass the cast; the radio buttons are skipped.
  for (QAbstractButton* b : buttons)
    if (auto* p = qobject_cast<QPushButton*>(b)) p->setAutoDefault(false);
  // The radio buttons are dispatched too, so a size choice's click reaches the dialog's click
  // handling like a push button's.
  dispatchClicks(buttons);
  // Tab follows the dialog as it reads: the choices down the left, then the buttons.
  tabOrder({"RADIOBUTTON3", "RADIOBUTTON1", "RADIOBUTTON2", "SINGLELINEEDIT1", "PUSHBUTTON1", "PUSHBUTTON2", "PUSHBUTTON3", "PUSHBUTTON4"});
}

SIPRINTDLG::SIPRINTDLG(PrintOwner& owner, print::PRINTINGDEVICE* device) : PrintDialog(owner, device) {
  takeFrom(owner);
  // The 3-character limit matches the width of picture(NCARDS, 3), so counts run up to 999; NCARDS
  // 2 shows as "  2", and leadingWhole skips the blanks and reads it back as 2.
  SINGLELINEEDIT1->setMaxLength(3);
  SINGLELINEEDIT1->setText(picture(NCARDS, 3));
  // The sign's selected format is the owner's own.
  if (!owner.formatId().trimmed().startsWith(QLatin1String("SI01"))) {
    // Formats that are not SI01 have no size choice, and NFORM stays 1.
    for (QWidget* w : std::initializer_list<QWidget*>{GROUPBOX1, RADIOBUTTON1, RADIOBUTTON2, RADIOBUTTON3}) w->hide();
    NFORM = 1;
  } else {
    // SI01 starts on the "top only" choice with NFORM 2, matching otherControl's RADIOBUTTON3
    // branch; NCARDS is left as taken from the owner.
    RADIOBUTTON3->setChecked(true);
    NFORM = 2;
  }
}

SIPRINTDLG::~SIPRINTDLG() = default;

// The count is checked before the printer, and NCARDS is stored only after both checks pass, so a
// refused attempt leaves it unchanged.
void SIPRINTDLG::print_() {
  const int count = leadingWhole(SINGLELINEEDIT1->text());
  if (refuseCountBelowOne(this, count)) return;
  if (refuseWithoutPrinter(this, device_)) return;
  NCARDS = count;
  int perSheet = 2;
  // Owner entry 26 chooses the copies per sheet only when it lies in (0, 10]; otherwise perSheet
  // stays 2.
  const double nsub = entryNumber(owner_, 26);
  if (nsub > 0 && nsub <= 10) perSheet = copiesPerSheet(nsub);
  // COPIES is how many times the job repeats each page, so it takes the sheet count that sheetsFor
  // derives from NCARDS and perSheet.
  device_->COPIES(sheetsFor(NCARDS, perSheet));
  // LLAND is only ever set here, never cleared.
  if (RADIOBUTTON2->isChecked()) LLAND = true;
  ENDDIALOG(1);
}

// Each size choice overwrites the count field: RADIOBUTTON2 gives NFORM 3 with 1 sign,
// RADIOBUTTON3 gives NFORM 2 with 1 sign, and RADIOBUTTON1 gives NFORM 1 with 2 signs, whatever
// the user had typed.
void SIPRINTDLG::otherControl(const QString& name) {
  if (name.startsWith(QLatin1String("RADIOBUTTON"))) {
    if (RADIOBUTTON2->isChecked()) {
      NFORM = 3;
      NCARDS = 1;
    } else if (RADIOBUTTON3->isChecked()) {
      NFORM = 2;
      NCARDS = 1;
    } else if (RADIOBUTTON1->isChecked()) {
      NCARDS = 2;
      NFORM = 1;
    }
    SINGLELINEEDIT1->setText(picture(NCARDS, 3));
  }
}

}  // namespace printing
