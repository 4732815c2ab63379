/*
 * Builds three fixed-layout print dialogs. Each form places its controls in dialog units of an
 * 8-point MS Shell Dlg font, turns off auto-default on its push buttons and hands its buttons to
 * dispatchClicks. PCPRINTDLG and SIPRINTDLG read the typed count and refuse a count below one or a
 * missing printer. They then store the count, set the device's copies to the sheets needed, and
 * end with 1. RPRINTDLG has no count and handles its three buttons itself.
 */
#include "printing/otherdlgs.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/dialogunits.h"
#include "print/printingdevice.h"
#include "printing/owner.h"
#include "printing/placement.h"

namespace printing {

namespace {
using gui::control;
// Sets up the window the same way for every form here: object name, title, modality, a title bar
// with only a close button, the dialog-unit font, and a fixed size from width and height in dialog
// units.
void frame(QDialog* d, const char* name, const char* title, int w, int h, gui::DialogUnits& du) {
  d->setObjectName(QString::fromLatin1(name));
  d->setWindowTitle(QString::fromLatin1(title));
  d->setModal(true);
  d->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  d->setFont(du.font());
  d->setFixedSize(du.size(w, h));
}
}  // namespace

// ---- prayer cards ----------------------------------------------------------------------

PostcardPrintForm::PostcardPrintForm(QWidget* parent) : gui::DIALOGWINDOW(parent) {
  gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  frame(this, "PCPRINTDLG", "Print prayer cards", 263, 111, du);
  SINGLELINEEDIT1 = control<QLineEdit>(this, "SINGLELINEEDIT1", QString(), du, 141, 81, 27, 12);
  FIXEDTEXT1 =
      control<QLabel>(this, "FIXEDTEXT1", QStringLiteral("Enter actual number of cards required"), du, 14, 84, 121, 13);
  // The prompt alone uses an underlined 8-point MS Sans Serif font instead of the dialog's font.
  QFont underlined = gui::DialogUnits::dialogFont(QStringLiteral("MS Sans Serif"), 8);
  underlined.setUnderline(true);
  FIXEDTEXT1->setFont(underlined);
  PUSHBUTTON1 = control<QPushButton>(this, "PUSHBUTTON1", QStringLiteral("&Print"), du, 184, 14, 54, 12);
  PUSHBUTTON2 = control<QPushButton>(this, "PUSHBUTTON2", QStringLiteral("&Setup"), du, 184, 38, 54, 13);
  PUSHBUTTON3 = control<QPushButton>(this, "PUSHBUTTON3", QStringLiteral("&Cancel"), du, 184, 63, 54, 12);
  GROUPBOX1 = control<QGroupBox>(this, "GROUPBOX1", QStringLiteral("Print using form size"), du, 17, 13, 137, 55);
  // The radio buttons stack by their y, not by their number: RADIOBUTTON2 at 26 is on top, then
  // RADIOBUTTON1 at 39 and RADIOBUTTON3 at 52. The tab order lists them 2, 1, 3 for that reason.
  RADIOBUTTON1 = control<QRadioButton>(this, "RADIOBUTTON1", QStringLiteral("8 1/2''  x  11''"), du, 26, 39, 80, 11);
  RADIOBUTTON2 = control<QRadioButton>(this, "RADIOBUTTON2", QStringLiteral("8 1/2''  x  10''"), du, 26, 26, 80, 11);
  PUSHBUTTON4 = control<QPushButton>(this, "PUSHBUTTON4", QStringLiteral("&Adjustments"), du, 184, 88, 54, 12);
  RADIOBUTTON3 = control<QRadioButton>(this, "RADIOBUTTON3", QStringLiteral("8 1/2'' x 11'' (use reverse side)"), du,
                                       26, 52, 124, 11);
  // The group box overlaps the radio buttons as a sibling, not as their parent. Lowering it keeps
  // its frame behind every other control.
  GROUPBOX1->lower();
  // The button group holds the three choices together so that checking one unchecks the others.
  auto* group = new QButtonGroup(this);
  for (QRadioButton* r : {RADIOBUTTON1, RADIOBUTTON2, RADIOBUTTON3}) group->addButton(r);
  const std::initializer_list<QAbstractButton*> buttons{PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, PUSHBUTTON4, RADIOBUTTON1, RADIOBUTTON2, RADIOBUTTON3};
  // The qobject_cast passes over the radio buttons, so only push buttons lose auto-default, yet
  // all seven buttons go to dispatchClicks.
  for (QAbstractButton* b : buttons)
    if (auto* p = qobject_cast<QPushButton*>(b)) p->setAutoDefault(false);
  dispatchClicks(buttons);
  // Tab follows the dialog as it reads: the choices down the left, then the buttons.
  tabOrder({"RADIOBUTTON2", "RADIOBUTTON1", "RADIOBUTTON3", "SINGLELINEEDIT1", "PUSHBUTTON1", "PUSHBUTTON2", "PUSHBUTTON3", "PUSHBUTTON4"});
}

PCPRINTDLG::PCPRINTDLG(PrintOwner& owner, print::PRINTINGDEVICE* device) : PrintDialog(owner, device) {
  takeFrom(owner);
  // The 10'' form is the default. A format id beginning with PC04, after trimming, forces the 11''
  // form and disables the other two choices.
  RADIOBUTTON2->setChecked(true);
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
  if (refuseCountBelowOne(this, count)) return;
  if (refuseWithoutPrinter(this, device_)) return;
  NCARDS = count;
  // Formats beginning with PC03 fit 4 cards to a sheet and every other format fits 8, and that
  // number divides the count into sheets.
  const bool pc03 = owner_.formatId().trimmed().startsWith(QLatin1String("PC03"));
  device_->COPIES(sheetsFor(NCARDS, pc03 ? 4 : 8));
  // NFORM records the form chosen: 1 for 11'', 3 for 11'' using the reverse side, and 2 for 10'',
  // which is also the result when nothing is checked.
  NFORM = RADIOBUTTON1->isChecked() ? 1 : RADIOBUTTON3->isChecked() ? 3 : 2;
  ENDDIALOG(1);
}

// ---- signs ---------------------------------------------------------------------------

SignPrintForm::SignPrintForm(QWidget* parent) : gui::DIALOGWINDOW(parent) {
  gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  frame(this, "SIPRINTDLG", "Print Signs", 263, 132, du);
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
  GROUPBOX1->lower();
  auto* group = new QButtonGroup(this);
  for (QRadioButton* r : {RADIOBUTTON1, RADIOBUTTON2, RADIOBUTTON3}) group->addButton(r);
  const std::initializer_list<QAbstractButton*> buttons{PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, PUSHBUTTON4, RADIOBUTTON1, RADIOBUTTON2, RADIOBUTTON3};
  // Only push buttons lose auto-default. The radio buttons still go to dispatchClicks, and
  // SIPRINTDLG::otherControl acts on names beginning with RADIOBUTTON.
  for (QAbstractButton* b : buttons)
    if (auto* p = qobject_cast<QPushButton*>(b)) p->setAutoDefault(false);
  dispatchClicks(buttons);
  // Tab follows the dialog as it reads: the choices down the left, then the buttons.
  tabOrder({"RADIOBUTTON3", "RADIOBUTTON1", "RADIOBUTTON2", "SINGLELINEEDIT1", "PUSHBUTTON1", "PUSHBUTTON2", "PUSHBUTTON3", "PUSHBUTTON4"});
}

SIPRINTDLG::SIPRINTDLG(PrintOwner& owner, print::PRINTINGDEVICE* device) : PrintDialog(owner, device) {
  takeFrom(owner);
  SINGLELINEEDIT1->setMaxLength(3);
  SINGLELINEEDIT1->setText(picture(NCARDS, 3));
  // Only a selected format beginning with SI01 offers the size choice, and it starts on the
  // top-only page with NFORM 2. Every other format hides the box and its choices and uses NFORM 1.
  if (!owner.SELECTEDFORMAT().trimmed().startsWith(QLatin1String("SI01"))) {
    for (QWidget* w : std::initializer_list<QWidget*>{GROUPBOX1, RADIOBUTTON1, RADIOBUTTON2, RADIOBUTTON3}) w->hide();
    NFORM = 1;
  } else {
    RADIOBUTTON3->setChecked(true);
    NFORM = 2;
  }
}

SIPRINTDLG::~SIPRINTDLG() = default;

void SIPRINTDLG::print_() {
  const int count = leadingWhole(SINGLELINEEDIT1->text());
  if (refuseCountBelowOne(this, count)) return;
  if (refuseWithoutPrinter(this, device_)) return;
  NCARDS = count;
  // Two signs fit a sheet unless the owner's entry 26 lies in (0, 10], and then copiesPerSheet of
  // it decides. No template flag gates this, as it does in CommonPrintDialog.
  int perSheet = 2;
  const double nsub = entryNumber(owner_, 26);
  if (nsub > 0 && nsub <= 10) perSheet = copiesPerSheet(nsub);
  device_->COPIES(sheetsFor(NCARDS, perSheet));
  // LLAND is set only when the 5 1/2'' x 8 1/2'' form is checked; otherwise it keeps the value it
  // had.
  if (RADIOBUTTON2->isChecked()) LLAND = true;
  ENDDIALOG(1);
}

void SIPRINTDLG::otherControl(const QString& name) {
  // Each choice rewrites the count field: the 5 1/2'' form gives NFORM 3 and 1 sign, the top-only
  // page NFORM 2 and 1 sign, and top and bottom NFORM 1 and 2 signs. The number typed afterwards
  // still decides what print_ uses.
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
    // When no choice is checked, NCARDS and NFORM keep their values and the field just shows
    // NCARDS again.
    SINGLELINEEDIT1->setText(picture(NCARDS, 3));
  }
}

// ---- list of drawn numbers -----------------------------------------------------------

RafflePrintForm::RafflePrintForm(QWidget* parent) : gui::DIALOGWINDOW(parent) {
  gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  frame(this, "RPRINTDLG", "Print list", 263, 132, du);
  PUSHBUTTON1 = control<QPushButton>(this, "PUSHBUTTON1", QStringLiteral("&Print"), du, 176, 48, 53, 12);
  PUSHBUTTON2 = control<QPushButton>(this, "PUSHBUTTON2", QStringLiteral("&Setup"), du, 176, 73, 53, 13);
  PUSHBUTTON3 = control<QPushButton>(this, "PUSHBUTTON3", QStringLiteral("&Cancel"), du, 176, 99, 53, 13);
  FIXEDTEXT1 =
      control<QLabel>(this, "FIXEDTEXT1", QStringLiteral("Print a list of the numbers drawn:"), du, 24, 22, 106, 12);
  // This form has no count field and no Adjustments button, so only three buttons are set up.
  for (QPushButton* b : {PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3}) b->setAutoDefault(false);
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3});
}

RPRINTDLG::RPRINTDLG(QWidget* parent, print::PRINTINGDEVICE* device) : RafflePrintForm(parent) {
  // After use(), device_ always points at a device, so the printer check and Setup have something
  // to act on.
  device_.use(device);
}

RPRINTDLG::~RPRINTDLG() = default;

void RPRINTDLG::BUTTONCLICK(QAbstractButton* control) {
  // Names are compared in upper case. A null control gives an empty name, which matches no button,
  // so nothing happens.
  const QString name = control ? control->objectName().toUpper() : QString();
  if (name == QLatin1String("PUSHBUTTON1")) {
    // Print ends the dialog with 1 only when a printer is there, and otherwise the dialog stays
    // open. Setup opens the device's setup over this dialog and leaves it open. Cancel ends with
    // 0.
    if (!refuseWithoutPrinter(this, device_)) ENDDIALOG(1);
  }
  else if (name == QLatin1String("PUSHBUTTON2")) device_->SETUP(this);
  else if (name == QLatin1String("PUSHBUTTON3")) ENDDIALOG(0);
}

}  // namespace printing
