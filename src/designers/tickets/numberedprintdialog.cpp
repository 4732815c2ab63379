/*
 * Builds and runs the two numbered print dialogs. NumberedPrintForm lays out either the tickets
 * variant (sequencing radios and prefix box) or the pages variant (prefix list), and routes combo
 * and list changes to LISTBOXSELECT. NumberedPrintDialog fills the print modes and defaults from
 * the owner and the layout's NumberedLayout. While the dialog is open, LISTBOXSELECT and
 * otherControl keep NPMODE, CPFX and LROW in step with the controls. print_ reads the edits, runs
 * its checks in order, and ends with result 1, opening the page selection first in booklet
 * recalculation mode.
 */
#include "designers/tickets/numberedprintdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <cmath>

#include "gui/ask.h"
#include "gui/dialogunits.h"
#include "print/printingdevice.h"
#include "designers/tickets/numbercheck.h"
#include "designers/tickets/pageselect.h"
#include "printrun/printowner.h"
#include "printrun/placement.h"

namespace designers {

namespace {
using gui::control;
// Creates a line edit that takes at most `length` characters of digits and blanks.
QLineEdit* digits(QWidget* parent, const char* name, int length, const gui::DialogUnits& du, int x, int y, int w,
                  int h) {
  auto* e = control<QLineEdit>(parent, name, du, x, y, w, h);
  e->setMaxLength(length);
  // Digits only; the blanks of a right-aligned proposal may stay.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ 0-9]*")), e));
  return e;
}
// The same note text serves both layouts; only its position differs.
const QString kNote = QStringLiteral(
    "If desired, leading zeros should be entered immediately before the 'starting ticket number' (for example, "
    "'001').");

// The number a text of digits forms (0 for an empty text).
int value(const QString& text) { return printing::leadingWhole(text); }
}  // namespace

NumberedPrintForm::NumberedPrintForm(QWidget* parent, bool tickets) : gui::DIALOGWINDOW(parent) {
  setObjectName(tickets ? QStringLiteral("TKPRINTDLG") : QStringLiteral("TPPRINTDLG"));
  setWindowTitle(tickets ? QStringLiteral("Print Coupons/Tickets") : QStringLiteral("Print pages"));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  setFont(du.font());
  setFixedSize(tickets ? du.size(262, 153) : du.size(263, 154));
  PUSHBUTTON1 = control<QPushButton>(this, "PUSHBUTTON1", QStringLiteral("&Print"), du, 194, 32, 54, 12);
  PUSHBUTTON2 = control<QPushButton>(this, "PUSHBUTTON2", QStringLiteral("&Setup"), du, 194, 59, 54, 12);
  PUSHBUTTON3 = control<QPushButton>(this, "PUSHBUTTON3", QStringLiteral("&Cancel"), du, 194, 86, 54, 13);
  PUSHBUTTON4 = control<QPushButton>(this, "PUSHBUTTON4", QStringLiteral("&Adjustments"), du, 194, 113, 54, 12);
  // Only the tickets layout gets the sequencing group and the prefix box. The pages layout instead
  // gets the prefix list, so the pointers of the other layout stay null.
  if (tickets) {
    SINGLELINEEDIT1 = digits(this, "SINGLELINEEDIT1", 4, du, 128, 113, 28, 13);
    FIXEDTEXT1 = control<QLabel>(this, "FIXEDTEXT1", QStringLiteral("Enter number of tickets required"), du, 10, 116,
                                 110, 13);
    FIXEDTEXT2 =
        control<QLabel>(this, "FIXEDTEXT2", QStringLiteral("Enter starting ticket number"), du, 10, 100, 112, 13);
    SINGLELINEEDIT2 = digits(this, "SINGLELINEEDIT2", 6, du, 128, 99, 45, 12);
    GROUPBOX1 = control<QGroupBox>(this, "GROUPBOX1", QStringLiteral("Select number sequencing"), du, 9, 23, 172, 39);
    RADIOBUTTON1 =
        control<QRadioButton>(this, "RADIOBUTTON1", QStringLiteral("Number consecutively"), du, 18, 33, 119, 11);
    RADIOBUTTON2 =
        control<QRadioButton>(this, "RADIOBUTTON2", QStringLiteral("Number for booklets"), du, 18, 46, 112, 11);
    CHECKBOX1 = control<QCheckBox>(this, "CHECKBOX1",
                                   QStringLiteral("Print ''No. ''  before each ticket number"), du, 10, 134, 142, 11);
    FIXEDTEXT3 = control<QLabel>(this, "FIXEDTEXT3", QStringLiteral("Note:"), du, 9, 66, 21, 11);
    FIXEDTEXT4 = control<QLabel>(this, "FIXEDTEXT4", kNote, du, 36, 67, 149, 29);
    COMBOBOX1 = control<QComboBox>(this, "COMBOBOX1", du, 74, 5, 176, 12);
    FIXEDTEXT5 = control<QLabel>(this, "FIXEDTEXT5", QStringLiteral("Select print mode:"), du, 8, 6, 60, 12);
    CHECKBOX2 = control<QCheckBox>(this, "CHECKBOX2", QStringLiteral("Test print as sample"), du, 166, 134, 88, 11);
    // Lowering the group box puts it under the radio buttons that lie inside its area, so they
    // stay visible and clickable.
    GROUPBOX1->lower();
    // The button group keeps exactly one of the two sequencing choices checked.
    auto* group = new QButtonGroup(this);
    group->addButton(RADIOBUTTON1);
    group->addButton(RADIOBUTTON2);
  } else {
    SINGLELINEEDIT1 = digits(this, "SINGLELINEEDIT1", 4, du, 129, 91, 28, 13);
    FIXEDTEXT1 = control<QLabel>(this, "FIXEDTEXT1", QStringLiteral("Enter number of tickets required"), du, 11, 94,
                                 110, 13);
    FIXEDTEXT2 =
        control<QLabel>(this, "FIXEDTEXT2", QStringLiteral("Enter starting ticket number"), du, 11, 73, 112, 13);
    SINGLELINEEDIT2 = digits(this, "SINGLELINEEDIT2", 6, du, 129, 71, 45, 12);
    FIXEDTEXT3 = control<QLabel>(this, "FIXEDTEXT3", QStringLiteral("Note:"), du, 9, 34, 21, 11);
    FIXEDTEXT4 = control<QLabel>(this, "FIXEDTEXT4", kNote, du, 36, 35, 149, 29);
    COMBOBOX1 = control<QComboBox>(this, "COMBOBOX1", du, 74, 5, 176, 12);
    FIXEDTEXT5 = control<QLabel>(this, "FIXEDTEXT5", QStringLiteral("Select print mode:"), du, 8, 6, 60, 12);
    CHECKBOX2 = control<QCheckBox>(this, "CHECKBOX2", QStringLiteral("Test print as sample"), du, 156, 136, 78, 11);
    FIXEDTEXT6 = control<QLabel>(this, "FIXEDTEXT6", QStringLiteral("Include Prefix for numbers when printing."), du,
                                 56, 118, 128, 12);
    LISTBOX1 = control<QListWidget>(this, "LISTBOX1", du, 10, 116, 40, 28);
  }
  FIXEDTEXT4->setWordWrap(true);
  // Buttons do not become the default on focus, so Enter in an edit does not press the last
  // focused button.
  for (QPushButton* b : {PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, PUSHBUTTON4}) b->setAutoDefault(false);
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, PUSHBUTTON4});
  dispatchClicks({RADIOBUTTON1, RADIOBUTTON2, CHECKBOX1});
  // Tab follows the dialog as it reads: the choices down the left, then the buttons.
  tabOrder({"COMBOBOX1", "RADIOBUTTON1", "RADIOBUTTON2", "SINGLELINEEDIT2", "SINGLELINEEDIT1", "LISTBOX1", "CHECKBOX1", "PUSHBUTTON1", "PUSHBUTTON2", "PUSHBUTTON3", "PUSHBUTTON4"});
  // activated fires only on a user choice, not on setCurrentIndex. For that reason the constructor
  // sets NPMODE itself.
  connect(COMBOBOX1, qOverload<int>(&QComboBox::activated), this, [this] { LISTBOXSELECT(COMBOBOX1); });
  // The list exists only in the pages layout. Its currentRowChanged fires on programmatic changes
  // too, which is why the constructor blocks it.
  if (LISTBOX1)
    connect(LISTBOX1, &QListWidget::currentRowChanged, this, [this] { LISTBOXSELECT(LISTBOX1); });
}

NumberedPrintDialog::NumberedPrintDialog(printing::PrintOwner& owner, print::PRINTINGDEVICE* device,
                                         NumberedLayout numbers, bool tickets)
    : PrintDialog(owner, device, tickets), tickets_(tickets), numbers_(numbers) {
  // A layout without a number field offers only the standard mode. Booklet recalculation is added
  // only for tickets. The combo's data carries the NPMODE code.
  const bool raffle = numbers.numbered;
  std::vector<std::pair<QString, int>> modes{{QStringLiteral("Standard print mode"), 1}};
  if (raffle) {
    modes.push_back({QStringLiteral("Print numbers only"), 3});
    modes.push_back({QStringLiteral("Print text and images only"), 2});
    if (tickets) modes.push_back({QStringLiteral("Booklet recalculation mode"), 4});
  }
  takeFrom(owner);
  // These are set after takeFrom, so every opening starts consecutive and with the prefix on.
  LROW = true;
  LNONO = false;
  CPFX = tickets ? QStringLiteral("No. ") : QString();
  if (tickets) {
    RADIOBUTTON1->setChecked(true);
    RADIOBUTTON2->setChecked(false);
    CHECKBOX1->setChecked(true);
  } else {
    LISTBOX1->addItems({QStringLiteral("<none>"), QStringLiteral("No."), QStringLiteral("# ")});
    // The blocker keeps setting row 0 from running LISTBOXSELECT; CPFX is already empty.
    const QSignalBlocker block(LISTBOX1);
    LISTBOX1->setCurrentRow(0);
  }
  CHECKBOX2->setChecked(false);
  CHECKBOX2->hide();
  SINGLELINEEDIT1->setText(printing::picture(NCARDS, 4));
  SINGLELINEEDIT2->setText(QStringLiteral("1"));
  SINGLELINEEDIT2->setFocus();
  // A format whose entry 31 starts with "1 up" only changes the wording to sheets or pages.
  if (owner.formatEntry(31).toString().startsWith(QLatin1String("1 up"))) {
    if (tickets) {
      setWindowTitle(QStringLiteral("Print Sheets"));
      FIXEDTEXT1->setText(QStringLiteral("Enter number of sheets required"));
      FIXEDTEXT2->setText(QStringLiteral("Enter starting number"));
      CHECKBOX1->setText(QStringLiteral("Print ''No. ''  before each number"));
    } else {
      setWindowTitle(QStringLiteral("Print pages"));
      FIXEDTEXT1->setText(QStringLiteral("Enter number of pages required"));
      FIXEDTEXT2->setText(QStringLiteral("Enter starting number"));
    }
  }
  // Without a number field the start edit and the numbering controls stay disabled. Only the count
  // edit remains.
  if (!raffle) enableNumbering_(false);
  for (const auto& [text, mode] : modes) COMBOBOX1->addItem(text, mode);
  COMBOBOX1->setCurrentIndex(0);
  NPMODE = 1;
}

NumberedPrintDialog::~NumberedPrintDialog() = default;

// The count edit is never disabled here. In the pages layout only the start edit toggles.
void NumberedPrintDialog::enableNumbering_(bool on) {
  if (tickets_) {
    RADIOBUTTON1->setEnabled(on);
    RADIOBUTTON2->setEnabled(on);
    CHECKBOX1->setEnabled(on);
  }
  SINGLELINEEDIT2->setEnabled(on);
}

tickets::NUMBERMAP NumberedPrintDialog::NUMMAP() const {
  // An empty start text counts as 0.
  return tickets::NUMMAP(NCARDS, value(NSTART), LROW, owner_.copiesPerPrintedSheet());
}

qint64 NumberedPrintDialog::overflowLimit(const QString& start) { return tickets::overflowLimit(start); }

void NumberedPrintDialog::LISTBOXSELECT(QWidget* control) {
  NumberedPrintForm::LISTBOXSELECT(control);
  // A null control gives an empty name and changes nothing.
  const QString name = control ? control->objectName().toUpper() : QString();
  if (name == QLatin1String("COMBOBOX1")) {
    NPMODE = COMBOBOX1->currentData().toInt();
    // Mode 2 prints no numbers, so the start and numbering controls switch off. Any other mode
    // switches them on again.
    enableNumbering_(NPMODE != 2);
  } else if (name == QLatin1String("LISTBOX1")) {
    const int row = LISTBOX1->currentRow();
    // Rows other than 1 and 2, including -1 when no row is current, mean no prefix.
    CPFX = row == 1 ? QStringLiteral("No. ") : row == 2 ? QStringLiteral("# ") : QString();
  }
}

void NumberedPrintDialog::otherControl(const QString& name) {
  if (name == QLatin1String("RADIOBUTTON1")) {
    LROW = true;
    SINGLELINEEDIT1->setText(printing::picture(NCARDS, 4));
  } else if (name == QLatin1String("RADIOBUTTON2")) {
    LROW = false;
    // Booklets propose five times the owner's count, so 20 becomes 100. NCARDS itself changes only
    // when printing.
    SINGLELINEEDIT1->setText(printing::picture(5 * NCARDS, 4));
  }
}

void NumberedPrintDialog::print_() {
  const int count = value(SINGLELINEEDIT1->text());
  NSTART = SINGLELINEEDIT2->text();
  // Only the tickets layout derives LNONO from its box. The pages layout carries its choice in
  // CPFX.
  if (tickets_) LNONO = !CHECKBOX1->isChecked();
  if (printing::refuseCountBelowOne(this, count)) return;
  // Numbers print unless the layout has none or the mode leaves them out.
  const bool numbered = numbers_.numbered && NPMODE != 2;
  // The start text is checked only when numbers will print.
  if (numbered && tickets::refuseStartNumber(this, NSTART)) return;
  if (printing::refuseWithoutPrinter(this, device_)) return;
  // NCARDS is written only after the refusals above, so a refused attempt leaves the earlier
  // count.
  NCARDS = count;
  device_->COPIES(1);
  // The sum is taken in 64 bits. With the six-digit limit of 1,000,000, start 999990 and 20 cards
  // give 1,000,010, which raises the question. Accepting it skips the Roman question.
  if (qint64(value(NSTART)) + NCARDS > overflowLimit(NSTART)) {
    const int answer = gui::messageBox(this, QString::fromLatin1(kOverflowCaption), QString::fromLatin1(kOverflowText),
                                       gui::Icon::Error, gui::Buttons::OkCancel);
    if (answer != gui::Ok) return;
  } else if (numbered && numbers_.roman && tickets::romanOutOfRange(value(NSTART), NCARDS) &&
             !tickets::askRomanRange(this)) {
    return;
  }
  // Booklet recalculation always asks which sheets to print, also after the overflow
  // question, so that a reprint never turns into the whole run.
  if (tickets_ && NPMODE == 4) {
    // Only an accepted page selection ends the dialog. Otherwise the print dialog stays open.
    if (pageSelection_()) ENDDIALOG(1);
    return;
  }
  ENDDIALOG(1);
}

// The page selection runs modally over this dialog and writes NSITEM and NPAGES into it before
// returning. A result of 1 means it was accepted.
bool NumberedPrintDialog::pageSelection_() {
  PAGESELECT select(*this);
  gui::asker().dialog(select);
  return select.RESULT() == 1;
}

}  // namespace designers
