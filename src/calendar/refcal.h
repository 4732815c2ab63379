#pragma once
// The reference calendar of the Utilities menu: a modeless window "Calendar Reference"
// holding one month calendar, opened on the current month with today marked, in which the
// user looks dates up. It stays above the other windows, takes nothing from the program and
// gives nothing back; every use of the menu item opens one more, and closing one destroys it.

#include <QDialog>

#include "gui/dialogwindow.h"

class QCalendarWidget;

namespace calendar {

class DLGREFCAL : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit DLGREFCAL(QWidget* owner);

  QCalendarWidget* MONTHCALENDAR1 = nullptr;
};

class REFCAL : public DLGREFCAL {
  Q_OBJECT
 public:
  explicit REFCAL(QWidget* owner) : DLGREFCAL(owner) {}
};

}  // namespace calendar
