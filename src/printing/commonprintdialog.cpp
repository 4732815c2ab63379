/*
 * PrintForm lays out a fixed-size dialog from a PrintDlgTemplate: its name, title, size and six
 * controls, all placed in dialog units of an 8-point MS Shell Dlg font. CommonPrintDialog puts
 * that form under PrintDialog and keeps the template for its divisor and flag. print_ checks the
 * count and printer, stores the count, sets the device's copies to the sheets needed and ends the
 * dialog with 1.
 */
#include "printing/commonprintdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <cmath>

#include "gui/dialogunits.h"
#include "print/printingdevice.h"
#include "printrun/printowner.h"
#include "printrun/placement.h"

namespace printing {

namespace {
template <class T>
T* control(QWidget* parent, const char* name, const QString& text, const gui::DialogUnits& du, const int* r) {
  // `r` must hold four ints, which are passed in order as the control's rectangle in dialog units.
  return gui::control<T>(parent, name, text, du, r[0], r[1], r[2], r[3]);
}
}  // namespace

PrintForm::PrintForm(QWidget* parent, const PrintDlgTemplate& t) : gui::DIALOGWINDOW(parent) {
  setObjectName(QString::fromLatin1(t.className));
  setWindowTitle(QString::fromLatin1(t.title));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  setFont(du.font());
  // Only the last two values of the dialog rectangle, width and height, are read here.
  setFixedSize(du.size(t.dialog[2], t.dialog[3]));
  PUSHBUTTON1 = control<QPushButton>(this, "PUSHBUTTON1", QStringLiteral("&Print"), du, t.print);
  PUSHBUTTON2 = control<QPushButton>(this, "PUSHBUTTON2", QStringLiteral("&Setup"), du, t.setup);
  PUSHBUTTON3 = control<QPushButton>(this, "PUSHBUTTON3", QStringLiteral("&Cancel"), du, t.cancel);
  SINGLELINEEDIT1 = control<QLineEdit>(this, "SINGLELINEEDIT1", QString(), du, t.edit);
  FIXEDTEXT1 = control<QLabel>(this, "FIXEDTEXT1", QString::fromLatin1(t.prompt), du, t.promptRect);
  PUSHBUTTON4 = control<QPushButton>(this, "PUSHBUTTON4", QStringLiteral("&Adjustments"), du, t.adjust);
  // With no push button default or auto-default, Enter in the count field presses none of them.
  for (QPushButton* b : {PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, PUSHBUTTON4}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, PUSHBUTTON4});
}

CommonPrintDialog::CommonPrintDialog(PrintOwner& owner, print::PRINTINGDEVICE* device, const PrintDlgTemplate& t)
    : PrintDialog(owner, device, t), t_(t) {
  takeFrom(owner);
  // A whole number of three digits.
  SINGLELINEEDIT1->setMaxLength(3);
  SINGLELINEEDIT1->setText(picture(NCARDS, 3));
}

CommonPrintDialog::~CommonPrintDialog() = default;

void CommonPrintDialog::print_() {
  const int count = leadingWhole(SINGLELINEEDIT1->text());
  // Nothing to print is not a print run: the dialog stays open.
  if (refuseCountBelowOne(this, count)) return;
  if (refuseWithoutPrinter(this, device_)) return;
  NCARDS = count;
  // perSheet is the template's divisor, 1 or 2 in the templates here. Only when entry26Step is set
  // and the owner's entry 26 lies in (0, 10] does copiesPerSheet of that entry replace it.
  int perSheet = t_.divisor;
  const double nsub = entryNumber(owner_, 26);
  if (t_.entry26Step && nsub > 0 && nsub <= 10) perSheet = copiesPerSheet(nsub);
  device_->COPIES(sheetsFor(NCARDS, perSheet));
  ENDDIALOG(1);
}

}  // namespace printing
