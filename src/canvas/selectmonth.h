#pragma once

#include <QDate>

#include "gui/dialogwindow.h"

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace canvas {

// Picks the starting month of a calendar. SDATE: the date picked, after "&OK";
// null when the dialog was closed.
class SELECTMONTH : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit SELECTMONTH(QWidget* owner);

  QDate SDATE;

  QCalendarWidget* MONTHCALENDAR1 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;  // "&OK"
};

}  // namespace canvas
