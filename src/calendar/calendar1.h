#pragma once
// CALENDAR1: the wallet calendar as a canvas object.
//
// A small bordered child window on a designer's canvas that shows twelve months from its
// start month with the chosen dates highlighted (CalendarModel holds the state, drawCalendar
// the picture). Its own context menu, "&Calendars", picks the start month and the dates to
// highlight; each change it makes is announced by changed(), for the designer's unsaved-
// changes flag.
//
// A designer registers it as an object kind: make it from a slot's descriptor and text,
// show or hide it, and let it draw itself into the layout's recording with draw(), which
// recomputes the grid first, so a hidden calendar or one never painted prints its
// highlighted dates all the same.

#include <QList>
#include <QWidget>
#include <memory>

#include "calendar/calendardraw.h"
#include "calendar/calendarmodel.h"
#include "gui/commands.h"

namespace canvas {
class CanvasFrame;
class ContextMenu;
}
namespace layouts {
class Descriptor;
}

namespace calendar {

class CALENDAR1 : public QWidget, public gui::CommandTarget {
  Q_OBJECT
 public:
  // A new calendar on `owner`: 271 x 301 pixels, January of the current year, no dates.
  // Not shown; showing it is the creator's.
  explicit CALENDAR1(QWidget* owner);
  // The calendar of a layout slot: placed and sized by the descriptor's geometry on the
  // canvas `frame`, starting with the month in characters 1-10 when they hold a valid start
  // date (else January of the current year), highlighting the dates of `text`.
  CALENDAR1(QWidget* owner, const canvas::CanvasFrame& frame, const layouts::Descriptor& d, const QString& text);
  ~CALENDAR1() override;

  const CalendarModel& model() const { return model_; }

  int NSTARTMO() const { return model_.NSTARTMO; }
  int NSTARTYR() const { return model_.NSTARTYR; }
  // Set from outside; call CLEARFORM afterwards.
  void NSTARTMO(int month) { model_.NSTARTMO = month; }
  void NSTARTYR(int year) { model_.NSTARTYR = year; }

  void RECALC() { model_.RECALC(); }
  // Draws the calendar anew from its start month and dates.
  void CLEARFORM();

  // The stored text of the highlighted dates (one per line, month first); see CalendarModel.
  void SETHDATES(const QString& text);
  QString GETHDATES() const { return model_.GETHDATES(); }
  bool INDATELIST(const QDate& date) const { return model_.INDATELIST(date); }
  QList<QDate> AHIDATES() const { return model_.AHIDATES(); }

  // The start month in characters 1-10 of the slot's descriptor, as a save writes it.
  void updateDescriptor(layouts::Descriptor& d) const;

  // The context menu's commands: the start-month dialog and the highlight dialog.
  void MONTHSELECT();
  void HIGHLIGHTDATES();

  // Draws the calendar, its grid recomputed first, onto `painter` as if its window stood at
  // `window` (painter coordinates, y downward): the picture inside the one-pixel border,
  // without the border itself, which belongs to the window on screen.
  void draw(QPainter& painter, const QRect& window, CalendarTarget target = CalendarTarget::Print);

  canvas::ContextMenu* CMENU() const { return menu_.get(); }

  bool answers(const QString& name) const override;
  bool perform(const QString& name) override;

 signals:
  // The user changed the start month or the highlighted dates (the owner's LCHANGE).
  void changed();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  CalendarModel model_;
  std::unique_ptr<canvas::ContextMenu> menu_;
};

}  // namespace calendar
