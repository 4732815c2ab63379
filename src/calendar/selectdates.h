#pragma once
// SELECTDATES: the modal dialog in which the user lists the dates a calendar highlights.
//
// The date picker offers only the twelve months the calendar shows; "&Add calendar
// selection to list" adds its date once, "&Delete selected list item" removes the selected
// one, and the list holds at most 100 dates. Dates show in the user's own date order; each
// list item carries its date, so nothing is read back from text. After "&OK" (result 1)
// AHDATES holds the dates in the order they were given and added; "&Cancel" or the close
// box ends it without a result.

#include <QDate>
#include <QDialog>

#include "gui/dialogwindow.h"
#include <QList>
#include <QString>

class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;

namespace calendar {

class SELECTDATES : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  // The most dates the list takes; Add is disabled while it holds that many.
  static constexpr int kMostDates = 100;

  // For a calendar starting with month `startMonth` of `startYear`, listing `dates` (kept
  // as given: outside the twelve months, twice, in any order).
  SELECTDATES(QWidget* owner, int startMonth, int startYear, const QList<QDate>& dates);

  // After "&OK": the dates of the list, in the order given and added.
  QList<QDate> AHDATES;

  QListWidget* LISTBOX1 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;  // Add
  QPushButton* PUSHBUTTON2 = nullptr;  // Delete
  QLabel* FIXEDTEXT1 = nullptr;
  QLabel* FIXEDTEXT2 = nullptr;
  QPushButton* PUSHBUTTON3 = nullptr;  // OK
  QPushButton* PUSHBUTTON4 = nullptr;  // Cancel
  QDateEdit* DATETIMEPICKER1 = nullptr;

 private:
  void BUTTONCLICK(QPushButton* button);
  void add();
  void remove();
  void fill();

  struct Entry {
    QString text;
    QDate date;
  };
  QList<Entry> entries_;
};

// A date as the user's workstation writes it, the year in four digits.
QString dateText(const QDate& date);

}  // namespace calendar
