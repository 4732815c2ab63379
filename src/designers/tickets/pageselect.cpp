/*
 * Shows the "Select Pages" dialog and turns the user's choice into the owning numbered print
 * dialog's NSITEM and NPAGES. The constructor fills the read-only start and end edits from the
 * owner's NSTART and NCARDS. It also builds the owner's number map ATNUMS, which every later
 * lookup reads. Ticking one checkbox clears the other and enables only that choice's edits. "Print
 * pages" checks the choice through CLIPARRAY, which uses locate_ to find the entry and the sheets
 * left, and then ends the dialog with 1. Cancel ends it with 0.
 */
#include "designers/tickets/pageselect.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "designers/tickets/numberedprintdialog.h"
#include "gui/ask.h"
#include "gui/dialogunits.h"
#include "printrun/placement.h"

namespace designers {

namespace {
using gui::control;
// The number a text of digits forms (0 for an empty text).
int value(const QString& text) { return printing::leadingWhole(text); }
}  // namespace

PageSelectForm::PageSelectForm(QWidget* parent) : gui::DIALOGWINDOW(parent) {
  setObjectName(QStringLiteral("PAGESELECT"));
  setWindowTitle(QStringLiteral("Select Pages"));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // Positions and sizes below are in dialog units of 8-point MS Shell Dlg, which du converts to
  // pixels.
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  setFont(du.font());
  setFixedSize(du.size(350, 122));
  CHECKBOX2 = control<QCheckBox>(this, "CHECKBOX2", QStringLiteral("Print "), du, 23, 33, 30, 11);
  SINGLELINEEDIT2 = control<QLineEdit>(this, "SINGLELINEEDIT2", du, 55, 32, 20, 12);
  FIXEDTEXT1 = control<QLabel>(this, "FIXEDTEXT1",
                               QStringLiteral("page(s) beginning with the page containing  ticket number"), du, 79, 35,
                               183, 13);
  SINGLELINEEDIT3 = control<QLineEdit>(this, "SINGLELINEEDIT3", du, 262, 33, 44, 12);
  CHECKBOX3 = control<QCheckBox>(this, "CHECKBOX3",
                                 QStringLiteral("Print ALL REMAINING pages in set starting at ticket number"), du, 23,
                                 62, 205, 11);
  SINGLELINEEDIT4 = control<QLineEdit>(this, "SINGLELINEEDIT4", du, 228, 60, 44, 13);
  PUSHBUTTON1 = control<QPushButton>(this, "PUSHBUTTON1", QStringLiteral("&Print pages"), du, 82, 94, 53, 12);
  PUSHBUTTON2 = control<QPushButton>(this, "PUSHBUTTON2", QStringLiteral("&Cancel"), du, 205, 93, 53, 12);
  SINGLELINEEDIT5 = control<QLineEdit>(this, "SINGLELINEEDIT5", du, 112, 6, 44, 13);
  SINGLELINEEDIT6 = control<QLineEdit>(this, "SINGLELINEEDIT6", du, 218, 6, 43, 13);
  FIXEDTEXT2 = control<QLabel>(this, "FIXEDTEXT2", QStringLiteral("Starting with ticket number"), du, 24, 8, 87, 12);
  FIXEDTEXT3 = control<QLabel>(this, "FIXEDTEXT3", QStringLiteral("and ending with"), du, 162, 9, 53, 12);
  // Edits 5 and 6 are never enabled here, so the range the constructor writes cannot be edited.
  for (QLineEdit* e : {SINGLELINEEDIT2, SINGLELINEEDIT3, SINGLELINEEDIT4, SINGLELINEEDIT5, SINGLELINEEDIT6})
    e->setEnabled(false);
  const std::initializer_list<QAbstractButton*> buttons{CHECKBOX2, CHECKBOX3, PUSHBUTTON1, PUSHBUTTON2};
  // With autoDefault off, a push button that gains focus does not become the button Enter presses.
  for (QAbstractButton* b : buttons)
    if (auto* p = qobject_cast<QPushButton*>(b)) p->setAutoDefault(false);
  dispatchClicks(buttons);
}

PAGESELECT::PAGESELECT(NumberedPrintDialog& owner) : PageSelectForm(&owner), owner_(owner) {
  SINGLELINEEDIT5->setText(owner.NSTART);
  // The end is start + NCARDS - 1. For example, start "000100" with 50 cards shows 149, because
  // the leading zeros are dropped.
  SINGLELINEEDIT6->setText(QString::number(value(owner.NSTART) + owner.NCARDS - 1));
  // The map is built before any choice is made, so CLIPARRAY and locate_ read the run as it stood
  // when the dialog opened.
  owner.ATNUMS = owner.NUMMAP();
}

void PAGESELECT::BUTTONCLICK(QAbstractButton* control) {
  // Names are compared upper-cased. A null control gives an empty name, which matches no branch.
  const QString name = control ? control->objectName().toUpper() : QString();
  if (name == QLatin1String("CHECKBOX2")) {
    SINGLELINEEDIT2->setEnabled(true);
    SINGLELINEEDIT3->setEnabled(true);
    // The page count defaults to 1 each time this choice is ticked.
    SINGLELINEEDIT2->setText(QStringLiteral("1"));
    CHECKBOX3->setChecked(false);
    SINGLELINEEDIT4->setEnabled(false);
  } else if (name == QLatin1String("CHECKBOX3")) {
    SINGLELINEEDIT4->setEnabled(true);
    CHECKBOX2->setChecked(false);
    SINGLELINEEDIT2->setEnabled(false);
    SINGLELINEEDIT3->setEnabled(false);
  } else if (name == QLatin1String("PUSHBUTTON1")) {
    // Neither choice ticked would close both dialogs and print nothing: say so instead.
    if (!CHECKBOX2->isChecked() && !CHECKBOX3->isChecked()) {
      gui::messageBox(this, QString::fromLatin1(kNoChoiceCaption), QString::fromLatin1(kNoChoiceText),
                      gui::Icon::Warning);
      return;
    }
    // If the range check fails, the dialog stays open after the warning so the numbers can be
    // corrected.
    if (CLIPARRAY()) ENDDIALOG(1);
    else gui::messageBox(this, QString::fromLatin1(kRangeCaption), QString::fromLatin1(kRangeText), gui::Icon::Warning);
  } else if (name == QLatin1String("PUSHBUTTON2")) {
    ENDDIALOG(0);
  }
}

// Finds the sheet that prints number x, or the map's first sheet when x is not in the map. It sets
// NSITEM to the 1-based index of that sheet's first entry and returns in remaining the sheets from
// it to the last, inclusive. Example: entries on sheets 1,1,2,2,3 with x on sheet 2 give NSITEM 3
// and remaining 3 - 2 + 1 = 2. An empty map zeroes NSITEM and NPAGES.
void PAGESELECT::locate_(int x, int* remaining) {
  const tickets::NUMBERMAP& map = owner_.ATNUMS;
  *remaining = 0;
  if (map.empty()) {
    owner_.NSITEM = 0;
    owner_.NPAGES = 0;
    return;
  }
  int sheet = map.front().sheet;
  for (const tickets::NumberEntry& e : map)
    if (e.number == x) {
      sheet = e.sheet;
      break;
    }
  for (size_t i = 0; i < map.size(); ++i)
    if (map[i].sheet == sheet) {
      owner_.NSITEM = int(i) + 1;
      break;
    }
  *remaining = map.back().sheet - sheet + 1;
}

// Both ticket numbers are checked against the start and end edits, inclusive. A text without
// leading digits reads as 0, so it fails when the start is above 0.
bool PAGESELECT::CLIPARRAY() {
  const int first = value(SINGLELINEEDIT5->text());
  const int last = value(SINGLELINEEDIT6->text());
  int remaining = 0;
  if (CHECKBOX2->isChecked()) {
    const int x = value(SINGLELINEEDIT3->text());
    const int sheets = value(SINGLELINEEDIT2->text());
    if (x < first || x > last || sheets <= 0) return false;
    locate_(x, &remaining);
    // The page count is capped at the sheets left: asking for 5 pages with 2 sheets left gives 2.
    // An empty map keeps the zero NPAGES that locate_ set.
    if (!owner_.ATNUMS.empty()) owner_.NPAGES = remaining > sheets ? sheets : remaining;
    return true;
  }
  if (CHECKBOX3->isChecked()) {
    const int x = value(SINGLELINEEDIT4->text());
    if (x < first || x > last) return false;
    locate_(x, &remaining);
    if (!owner_.ATNUMS.empty()) owner_.NPAGES = remaining;
    return true;
  }
  // With neither box ticked the choice is accepted and nothing is written. BUTTONCLICK warns
  // before this point is reached.
  return true;
}

}  // namespace designers
