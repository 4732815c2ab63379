#include "calendar/calendar1.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "calendar/calendardraw.h"
#include "calendar/selectdates.h"
#include "canvas/contextmenu.h"
#include "render/canvasframe.h"
#include "canvas/selectmonth.h"
#include "gui/ask.h"
#include "layouts/descriptor.h"

namespace calendar {

namespace {
// The calendar's own menu, registered once before the first calendar builds it.
void registerMenu() {
  using Entry = canvas::ContextMenu::Entry;
  canvas::ContextMenu::addMenu(
      {.className = QStringLiteral("CMENU"),
       .resource = QStringLiteral("CMenu"),
       .caption = QStringLiteral("&Calendars"),
       .name = QStringLiteral("_CALENDARS"),
       .id = 28082,
       .entries = {
           Entry::item(28083, QStringLiteral("&Select Starting Month"), QStringLiteral("MONTHSELECT")),
           Entry::item(28084, QStringLiteral("Select dates to &highlight"), QStringLiteral("HIGHLIGHTDATES"))}});
}

const gui::CommandTable<CALENDAR1>& commands() {
  static const gui::CommandTable<CALENDAR1> table{{"MONTHSELECT", &CALENDAR1::MONTHSELECT},
                                                  {"HIGHLIGHTDATES", &CALENDAR1::HIGHLIGHTDATES}};
  return table;
}
}  // namespace

CALENDAR1::CALENDAR1(QWidget* owner) : QWidget(owner) {
  setObjectName(QStringLiteral("CALENDAR1"));
  setWindowTitle(QStringLiteral("DataWindow Caption"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The one-pixel border is the window's; the picture hangs inside it.
  setContentsMargins(1, 1, 1, 1);
  resize(271, 301);
  static const bool menuRegistered = (registerMenu(), true);
  (void)menuRegistered;
  // The calendar owns its menu without parenting it: a designer disables the calendar outside
  // Text Mode, and a menu parented to it would be disabled with it when the keyboard opens it.
  menu_ = std::make_unique<canvas::ContextMenu>(QStringLiteral("CMENU"));
  menu_->setTargets(this, this);
  hide();
}

CALENDAR1::CALENDAR1(QWidget* owner, const canvas::CanvasFrame& frame, const layouts::Descriptor& d,
                     const QString& text)
    : CALENDAR1(owner) {
  frame.place(this, d.x(), d.y(), d.w(), d.h());
  const QDate start = d.calendarStart();
  if (start.isValid()) {
    model_.NSTARTMO = start.month();
    model_.NSTARTYR = start.year();
  }
  model_.SETHDATES(text);
  model_.RECALC();
}

CALENDAR1::~CALENDAR1() = default;

void CALENDAR1::CLEARFORM() {
  model_.RECALC();
  update();
}

void CALENDAR1::SETHDATES(const QString& text) { model_.SETHDATES(text); }

void CALENDAR1::updateDescriptor(layouts::Descriptor& d) const { d.setCalendarStart(model_.NSTARTMO, model_.NSTARTYR); }

void CALENDAR1::MONTHSELECT() {
  canvas::SELECTMONTH dialog(this);
  if (gui::asker().dialog(dialog) != 1 || !dialog.SDATE.isValid()) return;
  model_.NSTARTMO = dialog.SDATE.month();
  model_.NSTARTYR = dialog.SDATE.year();
  CLEARFORM();
  // A new start month is a change to save like any other, so closing asks about it.
  emit changed();
}

void CALENDAR1::HIGHLIGHTDATES() {
  SELECTDATES dialog(this, model_.NSTARTMO, model_.NSTARTYR, model_.AHIDATES());
  if (gui::asker().dialog(dialog) != 1) return;
  model_.setHighlightedDates(dialog.AHDATES);
  CLEARFORM();
  emit changed();
}

void CALENDAR1::draw(QPainter& painter, const QRect& window, CalendarTarget target) {
  model_.RECALC();
  drawCalendar(painter, window.adjusted(1, 1, -1, -1), model_, target);
}

bool CALENDAR1::answers(const QString& name) const { return commands().has(name); }
bool CALENDAR1::perform(const QString& name) { return commands().call(*this, name); }

void CALENDAR1::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(Qt::black);
  // The border's foot lies on the picture's own bottom edge where the window is taller than
  // the picture, so that edge is drawn once.
  p.drawRect(QRect(0, 0, width(), std::min(height(), kPictureHeight + 1)).adjusted(0, 0, -1, -1));
  p.setClipRect(contentsRect());
  draw(p, rect(), CalendarTarget::Screen);
}

void CALENDAR1::mousePressEvent(QMouseEvent* e) {
  // The press is the calendar's own; the canvas beneath does not see it.
  e->accept();
  if (e->button() == Qt::RightButton) menu_->SHOWASPOPUP(this, e->position().toPoint());
}

}  // namespace calendar
