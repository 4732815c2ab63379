/*
 * Builds the bingo print form and runs its print behaviour. The form is laid out in dialog units
 * of an 8-point font. BIPRINTDLG fills it once, at construction, from the print owner and the
 * board pools, and changes neither pool. print_ checks the typed sheet count and closes the dialog
 * with 1. When a checkBoards callback is set, it decides the copy count; otherwise the count must
 * not exceed the maximum the form shows.
 */
#include "designers/bingo/biprintdlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <algorithm>

#include "bingo/boardpool.h"
#include "db/table.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/dialogunits.h"
#include "print/printingdevice.h"
#include "printrun/printowner.h"
#include "printrun/placement.h"

namespace designers {

namespace {
using gui::control;
}  // namespace

BingoPrintForm::BingoPrintForm(QWidget* parent) : gui::DIALOGWINDOW(parent) {
  setObjectName(QStringLiteral("BIPRINTDLG"));
  setWindowTitle(QStringLiteral("Print Bingo sheets"));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // Every position and size below is in dialog units of this font, and du converts them to pixels;
  // the form itself is 264 × 160 units.
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  setFont(du.font());
  setFixedSize(du.size(264, 160));
  PUSHBUTTON1 = control<QPushButton>(this, "PUSHBUTTON1", QStringLiteral("&Print"), du, 201, 56, 53, 12);
  PUSHBUTTON2 = control<QPushButton>(this, "PUSHBUTTON2", QStringLiteral("&Setup"), du, 202, 83, 53, 12);
  PUSHBUTTON3 = control<QPushButton>(this, "PUSHBUTTON3", QStringLiteral("&Cancel"), du, 202, 110, 53, 13);
  SINGLELINEEDIT1 = control<QLineEdit>(this, "SINGLELINEEDIT1", QString(), du, 170, 121, 21, 13);
  FIXEDTEXT1 = control<QLabel>(this, "FIXEDTEXT1",
                               QStringLiteral("Enter total number of sheets you would like to print:"), du, 7, 124, 161,
                               20);
  PUSHBUTTON4 = control<QPushButton>(this, "PUSHBUTTON4", QStringLiteral("&Adjustments"), du, 202, 138, 54, 12);
  SINGLELINEEDIT2 = control<QLineEdit>(this, "SINGLELINEEDIT2", QString(), du, 132, 67, 17, 13);
  FIXEDTEXT2 = control<QLabel>(this, "FIXEDTEXT2", QStringLiteral("bingo cards."), du, 150, 70, 42, 13);
  SINGLELINEEDIT3 = control<QLineEdit>(this, "SINGLELINEEDIT3", QString(), du, 153, 102, 27, 13);
  FIXEDTEXT3 = control<QLabel>(this, "FIXEDTEXT3", QStringLiteral("The maximum number of bingo sheets that can be"),
                               du, 6, 91, 172, 11);
  FIXEDTEXT4 = control<QLabel>(this, "FIXEDTEXT4", QStringLiteral(" printed so that no two bingo cards are alike is"),
                               du, 5, 104, 147, 12);
  FIXEDTEXT7 =
      control<QLabel>(this, "FIXEDTEXT7", QStringLiteral("The Bingo sheet you selected contains"), du, 6, 70, 125, 13);
  FIXEDTEXT5 =
      control<QLabel>(this, "FIXEDTEXT5", QStringLiteral("printed in any one printing session is"), du, 6, 19, 116, 12);
  FIXEDTEXT6 = control<QLabel>(this, "FIXEDTEXT6", QStringLiteral("PLEASE READ: "), du, 6, 8, 62, 12);
  FIXEDTEXT8 = control<QLabel>(this, "FIXEDTEXT8",
                               QStringLiteral("The maximum number of unique bingo cards that can be"), du, 67, 8, 179,
                               12);
  FIXEDTEXT9 = control<QLabel>(
      this, "FIXEDTEXT9",
      QStringLiteral("of combinations of numbers and squares on all bingo cards appearing on this  "), du, 6, 30, 247,
      12);
  // Filled in by the BIPRINTDLG constructor with the board count of the larger ready pool, in
  // bold.
  FIXEDTEXT10 = control<QLabel>(this, "FIXEDTEXT10", QString(), du, 122, 19, 31, 12);  // the pool's count
  FIXEDTEXT11 =
      control<QLabel>(this, "FIXEDTEXT11", QStringLiteral("This is based on the finite number"), du, 148, 19, 116, 12);
  FIXEDTEXT12 = control<QLabel>(this, "FIXEDTEXT12", QStringLiteral("bingo sheet. "), du, 7, 40, 53, 12);
  QFont bold = gui::DialogUnits::dialogFont(QStringLiteral("Microsoft Sans Serif"), 8);
  bold.setBold(true);
  FIXEDTEXT6->setFont(bold);
  FIXEDTEXT10->setFont(bold);
  FIXEDTEXT1->setWordWrap(true);
  SINGLELINEEDIT2->setReadOnly(true);
  SINGLELINEEDIT3->setReadOnly(true);
  // None of the buttons turns default when it takes focus, so Enter presses none of them.
  for (QPushButton* b : {PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, PUSHBUTTON4}) b->setAutoDefault(false);
  // Clicks on all four buttons go through the dialog's shared click dispatch instead of one
  // connection per button.
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, PUSHBUTTON4});
}

// Delegates to the pool's own rule, so the maximum shown here is the same figure CardBoards::begin
// checks against.
int BIPRINTDLG::maximumCopies(qint64 records, int cardsPerCopy, int perSheet) {
  return bingo::MAXCOPIES(records, cardsPerCopy, perSheet);
}

BIPRINTDLG::BIPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device, int boards)
    : PrintDialog(owner, device), boards_(boards) {
  const int perSheet = printing::copiesPerSheet(printing::entryNumber(owner, 26));
  takeFrom(owner);
  SINGLELINEEDIT1->setMaxLength(5);
  // The sheet field shows NCARDS in five characters, the most the field accepts.
  SINGLELINEEDIT1->setText(printing::picture(NCARDS, 5));

  // Only looked at: the pool is never replaced behind the user's back.
  const bingo::PoolState working = bingo::BoardPool::WORKING();
  const bingo::PoolState installed = bingo::BoardPool::INSTALLED();
  // The working pool is shown unless it is missing, as before this workstation's first print, when
  // the installed pool stands in. A working pool that is in use or unreadable is still the one
  // chosen; because it is not ready, both fields stay empty.
  const bingo::PoolState& pool = working.kind == bingo::PoolState::Missing ? installed : working;
  if (pool.ready()) {
    SINGLELINEEDIT2->setText(QString::number(boards));
    SINGLELINEEDIT3->setText(QString::number(maximumCopies(pool.boards, boards, perSheet)));
  }
  // One print gives at most the boards of the larger pool it may use: the working pool as it
  // stands, or a fresh one from the installed pool.
  const qint64 unique = std::max(working.ready() ? working.boards : 0, installed.ready() ? installed.boards : 0);
  // The English locale groups thousands with commas, so 12500 shows as "12,500.".
  FIXEDTEXT10->setText(QLocale(QLocale::English).toString(unique) + QLatin1Char('.'));
}

BIPRINTDLG::~BIPRINTDLG() = default;

void BIPRINTDLG::print_() {
  // Only the leading whole number of the typed text counts. A count below one, or no printer,
  // leaves the dialog open.
  const int count = printing::leadingWhole(SINGLELINEEDIT1->text());
  if (printing::refuseCountBelowOne(this, count)) return;
  if (printing::refuseWithoutPrinter(this, device_)) return;
  // NCARDS takes the typed count first; when a callback is set, its answer replaces it.
  NCARDS = count;
  if (checkBoards) {
    const int copies = checkBoards(count, this);
    if (copies <= 0) return;
    NCARDS = copies;
  } else if (NCARDS > printing::leadingWhole(SINGLELINEEDIT3->text())) {
    gui::messageBox(this, QString::fromLatin1(kInsufficientCaption), QString::fromLatin1(kInsufficientText),
                    gui::Icon::Warning);
    return;
  }
  // The device prints a single copy; the quantity travels in NCARDS instead.
  device_->COPIES(1);
  ENDDIALOG(1);
}

}  // namespace designers
