/*
 * Builds the reference calendar window: a dialog frame sized in dialog units, filled by one month
 * calendar without week numbers, with today's date drawn bold and red.
 */
#include "calendar/refcal.h"

#include <QCalendarWidget>
#include <QDate>
#include <QTextCharFormat>

#include "layoutdialogs/dialogframe.h"

namespace calendar {

DLGREFCAL::DLGREFCAL(QWidget* owner)
    : gui::DIALOGWINDOW(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint) {
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  setObjectName(QStringLiteral("DLGREFCAL"));
  // Closing the window destroys it, so each opening builds a fresh one.
  setAttribute(Qt::WA_DeleteOnClose);
  layoutdialogs::makeFrame(*this, du, 315, 285, QStringLiteral("Calendar Reference"));
  setModal(false);
  MONTHCALENDAR1 = new QCalendarWidget(this);
  MONTHCALENDAR1->setObjectName(QStringLiteral("MONTHCALENDAR1"));
  du.place(MONTHCALENDAR1, 2, 1, 312, 281);
  MONTHCALENDAR1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  // Today stays marked when the selection moves on.
  QTextCharFormat today;
  today.setFontWeight(QFont::Bold);
  today.setForeground(Qt::red);
  // Only the date current at construction gets this format; selecting other dates leaves it as it
  // is.
  MONTHCALENDAR1->setDateTextFormat(QDate::currentDate(), today);
}

}  // namespace calendar
