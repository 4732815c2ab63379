/*
 * Builds the print adjustment dialog and keeps its readings and scale diagram in step with three
 * spinners. PRINTADJUSTDLG lays out the controls and forwards each spinner change to the virtual
 * HORIZONTALSPIN or VERTICALSPIN. PRINTADJUST seeds the spinners from a print request and
 * refreshes the readings and diagram on each spin. On OK it copies the spinner values into NADJH,
 * NADJV, NADJS and LUPDT, for the caller to read once the dialog has ended.
 */
#include "printing/printadjust.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "gui/dialogunits.h"
#include "printrun/printowner.h"
#include "printing/request.h"

namespace printing {

namespace {
using gui::control;
// A spinner placed in dialog units and limited to lo through hi.
gui::Spinner* spinner(QWidget* parent, const char* name, Qt::Orientation o, const gui::DialogUnits& du, int x, int y,
                      int w, int h, int lo, int hi) {
  auto* s = new gui::Spinner(o, parent);
  s->setObjectName(QString::fromLatin1(name));
  du.place(s, x, y, w, h);
  s->setRange(lo, hi);
  return s;
}
// An edit that only shows a spinner's reading; the user cannot type in it.
QLineEdit* reading(QWidget* parent, const char* name, const gui::DialogUnits& du, int x, int y, int w, int h) {
  auto* e = control<QLineEdit>(parent, name, du, x, y, w, h);
  e->setReadOnly(true);
  return e;
}
}  // namespace

PRINTADJUSTDLG::PRINTADJUSTDLG(QWidget* parent) : gui::DIALOGWINDOW(parent) {
  setObjectName(QStringLiteral("PRINTADJUSTDLG"));
  setWindowTitle(QStringLiteral("Print adjustments"));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  const gui::DialogUnits du(QStringLiteral("MS Sans Serif"), 8);
  setFont(du.font());
  setFixedSize(du.size(299, 212));

  GROUPBOX1 = control<QGroupBox>(this, "GROUPBOX1", QStringLiteral("Adjust printer output registration"), du, 9, 6,
                                  137, 135);
  // 32 steps of 1/32 inch: at most one inch either way.
  HORIZONTALSPINNER1 = spinner(this, "HORIZONTALSPINNER1", Qt::Horizontal, du, 40, 59, 75, 12, -32, 32);
  SINGLELINEEDIT1 = reading(this, "SINGLELINEEDIT1", du, 41, 46, 75, 13);
  VERTICALSPINNER1 = spinner(this, "VERTICALSPINNER1", Qt::Vertical, du, 42, 112, 14, 19, -32, 32);
  SINGLELINEEDIT2 = reading(this, "SINGLELINEEDIT2", du, 55, 113, 61, 17);
  FIXEDTEXT1 = control<QLabel>(this, "FIXEDTEXT1",
                                QStringLiteral("Move printed output left/right in 1/32 inch increments:"), du, 20, 23,
                                122, 18);
  FIXEDTEXT2 = control<QLabel>(this, "FIXEDTEXT2",
                                QStringLiteral("Move printed output up/down in 1/32 inch increments:"), du, 20, 88,
                                122, 17);
  FIXEDTEXT1->setWordWrap(true);
  FIXEDTEXT2->setWordWrap(true);
  GROUPBOX2 = control<QGroupBox>(this, "GROUPBOX2", QStringLiteral("Scale printed output"), du, 156, 6, 132, 135);
  // Percent, matching the +/- 20% of the label.
  VERTICALSPINNER2 = spinner(this, "VERTICALSPINNER2", Qt::Vertical, du, 176, 107, 13, 19, -20, 20);
  SINGLELINEEDIT3 = reading(this, "SINGLELINEEDIT3", du, 189, 108, 81, 17);
  FIXEDTEXT3 = control<QLabel>(this, "FIXEDTEXT3",
                                QStringLiteral("Scale printed output per diagram below (maximum of +/- 20% ."), du, 169,
                                25, 109, 19);
  FIXEDTEXT3->setWordWrap(true);
  PUSHBUTTON1 = control<QPushButton>(this, "PUSHBUTTON1", QStringLiteral("&OK"), du, 91, 186, 53, 12);
  PUSHBUTTON2 = control<QPushButton>(this, "PUSHBUTTON2", QStringLiteral("&Cancel"), du, 158, 186, 53, 12);
  CHECKBOX1 = control<QCheckBox>(
      this, "CHECKBOX1",
      QStringLiteral("Save adjustments for selected format and use whenever this format is selected."), du, 19, 145,
      269, 17);
  FIXEDTEXT4 = control<QLabel>(this, "FIXEDTEXT4", QStringLiteral("Selected format is: "), du, 31, 161, 61, 13);
  FIXEDTEXT5 = control<QLabel>(this, "FIXEDTEXT5", QStringLiteral("None"), du, 95, 161, 196, 13);

  for (QPushButton* b : {PUSHBUTTON1, PUSHBUTTON2}) b->setAutoDefault(false);
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2});
  tabOrder({"SINGLELINEEDIT1", "SINGLELINEEDIT2", "SINGLELINEEDIT3", "CHECKBOX1", "PUSHBUTTON1", "PUSHBUTTON2"});
  // The lambdas call the virtual handlers, so the PRINTADJUST overrides run once construction is
  // done; both vertical spinners share VERTICALSPIN, which refreshes both their readings.
  connect(HORIZONTALSPINNER1, &gui::Spinner::valueChanged, this, [this] { HORIZONTALSPIN(); });
  connect(VERTICALSPINNER1, &gui::Spinner::valueChanged, this, [this] { VERTICALSPIN(); });
  connect(VERTICALSPINNER2, &gui::Spinner::valueChanged, this, [this] { VERTICALSPIN(); });
}

PRINTADJUST::PRINTADJUST(QWidget* parent, const PrintRequest& request, const PrintOwner& owner)
    : PRINTADJUSTDLG(parent) {
  NADJH = request.NHADJ;
  NADJV = request.NVADJ;
  NADJS = request.NSADJ;
  {
    // Setting the starting positions is not a spin.
    const QSignalBlocker b1(HORIZONTALSPINNER1), b2(VERTICALSPINNER1), b3(VERTICALSPINNER2);
    HORIZONTALSPINNER1->setValue(NADJH);
    VERTICALSPINNER1->setValue(NADJV);
    VERTICALSPINNER2->setValue(NADJS);
  }
  // The signals were blocked above, so the readings and the scaled rectangle are set here by hand.
  SINGLELINEEDIT1->setText(horizontalReading(HORIZONTALSPINNER1->value()));
  SINGLELINEEDIT2->setText(verticalReading(VERTICALSPINNER1->value()));
  SINGLELINEEDIT3->setText(scaleReading(VERTICALSPINNER2->value()));
  scaled_ = scaledRectFor(VERTICALSPINNER2->value());
  // Replaces "None" with the trimmed text of the owner's format entry 31.
  FIXEDTEXT5->setText(owner.formatEntry(31).toString().trimmed());
  // Saving starts unticked every time, so it must be chosen again on each run.
  CHECKBOX1->setChecked(false);
}

// E.g. 5 gives "Right 5/32 Inch", -3 gives "Left 3/32 Inch", 0 gives "0".
QString PRINTADJUST::horizontalReading(int n) {
  if (n > 0) return QStringLiteral("Right %1/32 Inch").arg(n);
  if (n < 0) return QStringLiteral("Left %1/32 Inch").arg(-n);
  return QStringLiteral("0");
}

QString PRINTADJUST::verticalReading(int n) {
  if (n > 0) return QStringLiteral("Up %1/32 Inch").arg(n);
  if (n < 0) return QStringLiteral("Down %1/32 Inch").arg(-n);
  return QStringLiteral("0");
}

// E.g. -10 gives "10% smaller than normal".
QString PRINTADJUST::scaleReading(int n) {
  if (n > 0) return QStringLiteral("%1% larger than normal").arg(n);
  if (n < 0) return QStringLiteral("%1% smaller than normal").arg(-n);
  return QStringLiteral("0%");
}

// Scales 40 x 60 by s percent, truncating toward zero: s 10 gives 44 x 66; s -7 gives 37.2 and
// 55.8, so 37 x 55.
QSize PRINTADJUST::scaledRectFor(int s) {
  return QSize(int(std::trunc(40 + 40.0 * s / 100)), int(std::trunc(60 + 60.0 * s / 100)));
}

void PRINTADJUST::HORIZONTALSPIN() {
  PRINTADJUSTDLG::HORIZONTALSPIN();
  SINGLELINEEDIT1->setText(horizontalReading(HORIZONTALSPINNER1->value()));
}

void PRINTADJUST::VERTICALSPIN() {
  PRINTADJUSTDLG::VERTICALSPIN();
  SINGLELINEEDIT2->setText(verticalReading(VERTICALSPINNER1->value()));
  SINGLELINEEDIT3->setText(scaleReading(VERTICALSPINNER2->value()));
  scaled_ = scaledRectFor(VERTICALSPINNER2->value());
  // 50 x 74 covers the largest scaled rectangle, 48 x 72 at +20%, with room for its outline.
  update(diagramBox_(QSize(50, 74)));
}

// E.g. a client height of 400 and size 40 x 60 give QRect(320, 150, 40, 60), whose bottom edge is
// 190 pixels above the bottom.
QRect PRINTADJUST::diagramBox_(QSize size) const {
  // (320, 190) from the bottom-left corner, y upward.
  return QRect(320, height() - 190 - size.height(), size.width(), size.height());
}

// Drawn over the base painting: the reference rectangle with a 2-pixel outline in the text colour,
// then the scaled one in blue on top; both keep the pale yellow fill.
void PRINTADJUST::paintEvent(QPaintEvent* e) {
  PRINTADJUSTDLG::paintEvent(e);
  QPainter p(this);
  p.setBrush(QColor(255, 255, 224));
  p.setPen(QPen(palette().windowText().color(), 2));
  p.drawRect(diagramBox_(referenceRect()));
  p.setPen(QPen(QColor(0, 0, 192), 1));
  p.drawRect(diagramBox_(scaled_));
}

// OK copies the spinners into the results and sets LUPDT only when saving is ticked; Cancel ends
// with 0 and leaves the results as seeded from the request.
void PRINTADJUST::BUTTONCLICK(QAbstractButton* control) {
  const QString name = control ? control->objectName().toUpper() : QString();
  if (name == QLatin1String("PUSHBUTTON1")) {
    NADJH = HORIZONTALSPINNER1->value();
    NADJV = VERTICALSPINNER1->value();
    NADJS = VERTICALSPINNER2->value();
    if (CHECKBOX1->isChecked()) LUPDT = true;
    ENDDIALOG(1);
  } else if (name == QLatin1String("PUSHBUTTON2")) {
    ENDDIALOG(0);
  }
}

}  // namespace printing
