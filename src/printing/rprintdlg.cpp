/*
 * Builds the list print dialog: a label and three push buttons placed in dialog units of an
 * 8-point font, with every click routed through dispatchClicks to BUTTONCLICK. RPRINTDLG wraps the
 * given printing device in a DialogDevice. Print ends the dialog with 1 only when
 * refuseWithoutPrinter lets it, Setup runs the device's setup and leaves the dialog open, and
 * Cancel ends it with 0.
 */
#include "printing/rprintdlg.h"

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

RafflePrintForm::RafflePrintForm(QWidget* parent) : gui::DIALOGWINDOW(parent) {
  gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  frameDialog(this, "RPRINTDLG", "Print list", 263, 132, du);
  PUSHBUTTON1 = control<QPushButton>(this, "PUSHBUTTON1", QStringLiteral("&Print"), du, 176, 48, 53, 12);
  PUSHBUTTON2 = control<QPushButton>(this, "PUSHBUTTON2", QStringLiteral("&Setup"), du, 176, 73, 53, 13);
  PUSHBUTTON3 = control<QPushButton>(this, "PUSHBUTTON3", QStringLiteral("&Cancel"), du, 176, 99, 53, 13);
  FIXEDTEXT1 =
      control<QLabel>(this, "FIXEDTEXT1", QStringLiteral("Print a list of the numbers drawn:"), du, 24, 22, 106, 12);
  // With auto-default off, a focused button does not become the default, so Enter does not press
  // it.
  for (QPushButton* b : {PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3}) b->setAutoDefault(false);
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3});
}

RPRINTDLG::RPRINTDLG(QWidget* parent, print::PRINTINGDEVICE* device) : RafflePrintForm(parent) {
  device_.use(device);
}

RPRINTDLG::~RPRINTDLG() = default;

void RPRINTDLG::BUTTONCLICK(QAbstractButton* control) {
  // Names are compared upper-cased; a null control gives an empty name, which matches no branch,
  // so that click does nothing.
  const QString name = control ? control->objectName().toUpper() : QString();
  if (name == QLatin1String("PUSHBUTTON1")) {
    // When there is no printer, the dialog stays open so that Setup can choose one.
    if (!refuseWithoutPrinter(this, device_)) ENDDIALOG(1);
  }
  else if (name == QLatin1String("PUSHBUTTON2")) device_->SETUP(this);
  else if (name == QLatin1String("PUSHBUTTON3")) ENDDIALOG(0);
}

}  // namespace printing
