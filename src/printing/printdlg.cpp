/*
 * Builds the ten common print dialogs from template rows and prints from them. PrintForm lays out
 * the four push buttons, the count edit and its prompt from a PrintDlgTemplate's rectangles. On
 * Print, CommonPrintDialog checks the count and printer, picks the copies per sheet and sets the
 * device's copies to the sheet count. STN_DEFINE gives each member its static TEMPLATE and a
 * constructor that hands it on.
 */
#include "printing/printdlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <cmath>

#include "gui/dialogunits.h"
#include "print/printingdevice.h"
#include "printing/owner.h"
#include "printing/placement.h"

namespace printing {

namespace {
// Takes a four-number rectangle, x, y, width and height in dialog units, e.g. t.print {184, 20,
// 54, 12} for bookmarks.
template <class T>
T* control(QWidget* parent, const char* name, const QString& text, const gui::DialogUnits& du, const int* r) {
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
  // Only the width and height of the row's dialog rectangle are used: {17, 27, 263, 133} gives a
  // 263 x 133 dialog-unit window.
  setFixedSize(du.size(t.dialog[2], t.dialog[3]));
  PUSHBUTTON1 = control<QPushButton>(this, "PUSHBUTTON1", QStringLiteral("&Print"), du, t.print);
  PUSHBUTTON2 = control<QPushButton>(this, "PUSHBUTTON2", QStringLiteral("&Setup"), du, t.setup);
  PUSHBUTTON3 = control<QPushButton>(this, "PUSHBUTTON3", QStringLiteral("&Cancel"), du, t.cancel);
  SINGLELINEEDIT1 = control<QLineEdit>(this, "SINGLELINEEDIT1", QString(), du, t.edit);
  FIXEDTEXT1 = control<QLabel>(this, "FIXEDTEXT1", QString::fromLatin1(t.prompt), du, t.promptRect);
  PUSHBUTTON4 = control<QPushButton>(this, "PUSHBUTTON4", QStringLiteral("&Adjustments"), du, t.adjust);
  for (QPushButton* b : {PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, PUSHBUTTON4}) {
    b->setAutoDefault(false);
    // No button is default or becomes one on focus, so Enter in the count edit presses none of
    // them.
    b->setDefault(false);
  }
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, PUSHBUTTON4});
}

CommonPrintDialog::CommonPrintDialog(PrintOwner& owner, print::PRINTINGDEVICE* device, const PrintDlgTemplate& t)
    : PrintDialog(owner, device, t), t_(t) {
  takeFrom(owner);
  // A whole number of three digits.
  SINGLELINEEDIT1->setMaxLength(3);
  // E.g. NCARDS 7 shows as "  7".
  SINGLELINEEDIT1->setText(picture(NCARDS, 3));
}

CommonPrintDialog::~CommonPrintDialog() = default;

void CommonPrintDialog::print_() {
  // Leading digits only: " 25 cards" gives 25, "abc" gives 0.
  const int count = leadingWhole(SINGLELINEEDIT1->text());
  // Nothing to print is not a print run: the dialog stays open.
  if (refuseCountBelowOne(this, count)) return;
  // The printer is checked only after the count passes, so a bad count is reported first.
  if (refuseWithoutPrinter(this, device_)) return;
  NCARDS = count;
  // Labels, whose row turns entry26Step off, always use their divisor of 30.
  int perSheet = t_.divisor;
  const double nsub = entryNumber(owner_, 26);
  // Entry 26 decides only when it reads above 0 and at most 10; blank text reads as 0 and, like
  // 12, keeps the row's divisor.
  if (t_.entry26Step && nsub > 0 && nsub <= 10) perSheet = copiesPerSheet(nsub);
  // The device prints sheets, so the count is turned into sheets at perSheet copies each.
  device_->COPIES(sheetsFor(NCARDS, perSheet));
  ENDDIALOG(1);
}

// clang-format off
#define STN_DEFINE(NAME, ...)                                                              \
  const PrintDlgTemplate NAME::TEMPLATE = __VA_ARGS__;                                     \
  NAME::NAME(PrintOwner& owner, print::PRINTINGDEVICE* device) : CommonPrintDialog(owner, device, TEMPLATE) {}

// Bookmarks place one copy a sheet when the form does not say how many: the sheets count
// one copy each, not five.
STN_DEFINE(BKPRINTDLG, {"BKPRINTDLG", "Print Bookmarks", "Enter number of bookmarks required", 1, true,
  {17, 27, 263, 133}, {184, 20, 54, 12}, {184, 48, 54, 12}, {184, 75, 54, 13}, {184, 103, 54, 12}, {125, 89, 27, 13}, {4, 91, 114, 13}})
STN_DEFINE(CAPRINTDLG, {"CAPRINTDLG", "Print calendars", "Enter actual number of calendars required:", 1, true,
  {26, 36, 263, 111}, {184, 14, 54, 12}, {184, 38, 54, 13}, {184, 63, 54, 12}, {184, 88, 54, 12}, {146, 81, 27, 12}, {9, 84, 133, 12}})
STN_DEFINE(POPRINTDLG, {"POPRINTDLG", "Print PostCards", "Enter number of postcards required", 4, true,
  {14, 25, 262, 132}, {194, 20, 54, 12}, {194, 48, 54, 12}, {194, 75, 54, 13}, {194, 103, 54, 12}, {159, 90, 26, 12}, {10, 92, 146, 13}})
STN_DEFINE(ENPRINTDLG, {"ENPRINTDLG", "Print Envelopes", "Enter number of envelopes required", 1, true,
  {18, 25, 263, 132}, {194, 20, 54, 12}, {194, 48, 54, 12}, {194, 75, 54, 13}, {194, 103, 54, 12}, {159, 90, 26, 12}, {10, 92, 146, 13}})
STN_DEFINE(LAPRINTDLG, {"LAPRINTDLG", "Print Labels", "Enter number of labels required", 30, false,
  {20, 27, 263, 133}, {184, 20, 54, 12}, {184, 48, 54, 12}, {184, 75, 54, 13}, {184, 103, 54, 12}, {125, 89, 27, 13}, {4, 91, 114, 13}})
// Business cards, too: the card printer puts one card on a sheet when the form does not
// say how many, so a quantity of 1 prints one card and 5 print five sheets.
STN_DEFINE(BCPRINTDLG, {"BCPRINTDLG", "Print Cards", "Enter number of cards required:", 1, true,
  {14, 25, 263, 132}, {194, 20, 54, 12}, {194, 48, 54, 12}, {194, 75, 54, 13}, {194, 103, 54, 12}, {162, 90, 26, 12}, {10, 91, 142, 13}})
STN_DEFINE(FOPRINTDLG, {"FOPRINTDLG", "Print Folders", "Enter actual number of folders required", 1, true,
  {10, 21, 263, 132}, {184, 17, 54, 12}, {184, 44, 54, 13}, {184, 72, 54, 12}, {184, 100, 54, 12}, {140, 89, 28, 13}, {10, 92, 125, 12}})
STN_DEFINE(RBPRINTDLG, {"RBPRINTDLG", "Print a register book page", "Enter number of  pages required:", 1, true,
  {8, 19, 262, 132}, {184, 20, 54, 12}, {184, 48, 54, 12}, {184, 75, 54, 13}, {184, 103, 54, 12}, {133, 89, 23, 13}, {25, 92, 106, 13}})
STN_DEFINE(INPRINTDLG, {"INPRINTDLG", "Print Invitations", "Enter number of invitations required:", 2, true,
  {12, 22, 262, 133}, {194, 20, 54, 12}, {194, 48, 54, 12}, {194, 75, 54, 13}, {194, 103, 54, 12}, {162, 90, 26, 12}, {4, 92, 156, 13}})
STN_DEFINE(BUPRINTDLG, {"BUPRINTDLG", "Print Bulletins", "Enter actual number of bulletins required", 1, true,
  {14, 25, 263, 132}, {184, 17, 54, 12}, {184, 44, 54, 13}, {184, 72, 54, 12}, {184, 100, 54, 12}, {139, 90, 27, 12}, {10, 92, 130, 12}})
#undef STN_DEFINE
// clang-format on

}  // namespace printing
