#include "designers/hangers/haprintdlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "gui/dialogunits.h"
#include "print/printingdevice.h"
#include "printrun/printowner.h"
#include "printrun/placement.h"

namespace designers {

namespace {
using gui::control;
}  // namespace

HangerPrintForm::HangerPrintForm(QWidget* parent) : gui::DIALOGWINDOW(parent) {
  setObjectName(QStringLiteral("HAPRINTDLG"));
  setWindowTitle(QStringLiteral("Print Door Hangers"));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  setFont(du.font());
  setFixedSize(du.size(263, 132));
  PUSHBUTTON1 = control<QPushButton>(this, "PUSHBUTTON1", QStringLiteral("&Print"), du, 194, 20, 54, 12);
  PUSHBUTTON2 = control<QPushButton>(this, "PUSHBUTTON2", QStringLiteral("&Setup"), du, 194, 48, 54, 12);
  PUSHBUTTON3 = control<QPushButton>(this, "PUSHBUTTON3", QStringLiteral("&Cancel"), du, 194, 75, 54, 13);
  PUSHBUTTON4 = control<QPushButton>(this, "PUSHBUTTON4", QStringLiteral("&Adjustments"), du, 194, 103, 54, 12);
  SINGLELINEEDIT1 = control<QLineEdit>(this, "SINGLELINEEDIT1", QString(), du, 146, 111, 26, 12);
  FIXEDTEXT1 = control<QLabel>(this, "FIXEDTEXT1", QStringLiteral("Enter number of door hangers required:"), du, 8,
                               113, 128, 12);
  GROUPBOX1 = control<QGroupBox>(this, "GROUPBOX1", QStringLiteral("Select format"), du, 20, 4, 136, 69);
  RADIOBUTTON1 =
      control<QRadioButton>(this, "RADIOBUTTON1", QStringLiteral("Print left side (2up format)"), du, 36, 17, 100, 11);
  RADIOBUTTON2 = control<QRadioButton>(this, "RADIOBUTTON2", QStringLiteral("Print right side (2 up format)"), du,
                                       36, 30, 106, 11);
  RADIOBUTTON3 = control<QRadioButton>(this, "RADIOBUTTON3", QStringLiteral("Print both sides (2 up format)"), du,
                                       36, 43, 108, 11);
  RADIOBUTTON4 =
      control<QRadioButton>(this, "RADIOBUTTON4", QStringLiteral("Print Single (1-up format)"), du, 36, 56, 110, 11);
  const QFont note = gui::DialogUnits::dialogFont(QStringLiteral("Microsoft Sans Serif"), 7);
  FIXEDTEXT2 = control<QLabel>(this, "FIXEDTEXT2",
                               QStringLiteral("NOTE:  All text and graphics that appear on your display while in the "
                                              "Preview Mode - on both sides of the door hanger - will"),
                               du, 8, 81, 177, 16);
  FIXEDTEXT3 = control<QLabel>(this, "FIXEDTEXT3",
                               QStringLiteral("print exactly as they appear while printing (WYSIWYG)."), du, 8, 96, 174,
                               12);
  for (QLabel* l : {FIXEDTEXT2, FIXEDTEXT3}) {
    l->setFont(note);
    l->setWordWrap(true);
  }
  // The note's font runs wider here than the one the form was drawn for, so its first part
  // wraps to more lines: the two parts are stacked by the height their text needs, the
  // second ending where it was drawn to end, above the quantity line.
  int bottom = FIXEDTEXT3->geometry().bottom() + 1;
  for (QLabel* l : {FIXEDTEXT3, FIXEDTEXT2}) {
    const int h = std::max(l->height(), l->heightForWidth(l->width()));
    l->setGeometry(l->x(), bottom - h, l->width(), h);
    bottom -= h;
  }
  // The group box frames the radio buttons and lies under them.
  GROUPBOX1->lower();
  auto* group = new QButtonGroup(this);
  for (QRadioButton* r : {RADIOBUTTON1, RADIOBUTTON2, RADIOBUTTON3, RADIOBUTTON4}) group->addButton(r);
  for (QPushButton* b : {PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, PUSHBUTTON4}) b->setAutoDefault(false);
  dispatchClicks(
      {PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, PUSHBUTTON4, RADIOBUTTON1, RADIOBUTTON2, RADIOBUTTON3, RADIOBUTTON4});
}

HAPRINTDLG::HAPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device) : PrintDialog(owner, device) {
  NFORM = 1;
  takeFrom(owner);
  SINGLELINEEDIT1->setMaxLength(3);
  SINGLELINEEDIT1->setText(printing::picture(NCARDS, 3));
  RADIOBUTTON3->setChecked(true);
  FIXEDTEXT2->hide();
  FIXEDTEXT3->hide();
  // A sheet of one copy has no left and right hanger: either choice would print blank sheets.
  const double nsub = printing::entryNumber(owner, 26);
  if ((nsub > 0 && nsub <= 10 ? printing::copiesPerSheet(nsub) : 1) < 2) {
    RADIOBUTTON1->hide();
    RADIOBUTTON2->hide();
    // The two choices left take the top rows, and the frame closes up under them.
    const int lift = RADIOBUTTON3->y() - RADIOBUTTON1->y();
    RADIOBUTTON3->move(RADIOBUTTON1->pos());
    RADIOBUTTON4->move(RADIOBUTTON2->pos());
    GROUPBOX1->resize(GROUPBOX1->width(), GROUPBOX1->height() - lift);
  }
  if (owner.formatId().trimmed().startsWith(QLatin1String("HA02"))) {
    for (QWidget* w : std::initializer_list<QWidget*>{GROUPBOX1, RADIOBUTTON1, RADIOBUTTON2, RADIOBUTTON3,
                                                      RADIOBUTTON4})
      w->hide();
    FIXEDTEXT2->show();
    FIXEDTEXT3->show();
  }
}

HAPRINTDLG::~HAPRINTDLG() = default;

void HAPRINTDLG::otherControl(const QString& name) {
  auto propose = [this](int n) {
    NCARDS = n;
    SINGLELINEEDIT1->setText(printing::picture(NCARDS, 3));
  };
  if (name == QLatin1String("RADIOBUTTON1")) propose(1);
  else if (name == QLatin1String("RADIOBUTTON2")) propose(1);
  else if (name == QLatin1String("RADIOBUTTON3")) propose(2);
  else if (name == QLatin1String("RADIOBUTTON4")) propose(1);
}

void HAPRINTDLG::print_() {
  const int count = printing::leadingWhole(SINGLELINEEDIT1->text());
  if (printing::refuseCountBelowOne(this, count)) return;
  if (printing::refuseWithoutPrinter(this, device_)) return;
  NCARDS = count;
  const bool oneASheet = RADIOBUTTON1->isChecked() || RADIOBUTTON2->isChecked() || RADIOBUTTON4->isChecked();
  if (oneASheet) {
    device_->COPIES(NCARDS);
  } else {
    // Both sides: the typed count on every form, one copy a sheet when the form does not
    // say how many it holds.
    const double nsub = printing::entryNumber(owner_, 26);
    device_->COPIES(printing::sheetsFor(NCARDS, nsub > 0 && nsub <= 10 ? printing::copiesPerSheet(nsub) : 1));
  }
  if (RADIOBUTTON4->isChecked()) NFORM = 2;
  else if (RADIOBUTTON1->isChecked()) NFORM = 3;
  else if (RADIOBUTTON2->isChecked()) NFORM = 4;
  else NFORM = 1;
  ENDDIALOG(1);
}

}  // namespace designers
