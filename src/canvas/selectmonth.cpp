#include "canvas/selectmonth.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include "gui/dialogunits.h"
#include "canvas/editdialogs.h"

namespace canvas {

SELECTMONTH::SELECTMONTH(QWidget* owner) : gui::DIALOGWINDOW(owner) {
  const gui::DialogUnits du;
  frameEditDialog(this, du, 162, 161, QStringLiteral("Select Starting Month"));
  MONTHCALENDAR1 = new QCalendarWidget(this);
  MONTHCALENDAR1->setObjectName(QStringLiteral("MONTHCALENDAR1"));
  // No week numbers, as in a month control: the room lets every weekday's name show whole.
  MONTHCALENDAR1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  du.place(MONTHCALENDAR1, 18, 28, 127, 99);
  FIXEDTEXT1 = new QLabel(QStringLiteral("Click on month and year to change or just scroll ."), this);
  FIXEDTEXT1->setObjectName(QStringLiteral("FIXEDTEXT1"));
  du.place(FIXEDTEXT1, 5, 12, 153, 12);
  PUSHBUTTON1 = editDialogButton(this, "PUSHBUTTON1", QStringLiteral("&OK"));
  du.place(PUSHBUTTON1, 59, 136, 53, 12);
  connect(PUSHBUTTON1, &QPushButton::clicked, this, [this] {
    // The month on view is the one chosen ("or just scroll"): a day clicked in another
    // month only counts while its month is the one shown.
    const QDate picked = MONTHCALENDAR1->selectedDate();
    const int year = MONTHCALENDAR1->yearShown(), month = MONTHCALENDAR1->monthShown();
    SDATE = picked.year() == year && picked.month() == month ? picked : QDate(year, month, 1);
    done(1);
  });
}

}  // namespace canvas
