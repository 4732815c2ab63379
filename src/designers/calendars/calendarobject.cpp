#include "designers/calendars/calendarobject.h"

#include <QPainter>

#include "designers/common/designer.h"
#include "designers/common/modes.h"
#include "layouts/descriptor.h"
#include "layouts/layoutdocument.h"

namespace designers {

CalendarObject::CalendarObject(calendar::CALENDAR1* calendar, int canvasHeight) : SlotControl(calendar, canvasHeight) {
  // A new start month or new dates go into the slot at once, so a rebuild, a save and a
  // print all take them from there.
  if (calendar)
    QObject::connect(calendar, &calendar::CALENDAR1::changed, calendar, [this, calendar] {
      if (!document()) return;
      // Both read before either is written: the first write shows the slot half changed.
      const int month = calendar->NSTARTMO(), year = calendar->NSTARTYR();
      const QString dates = calendar->GETHDATES();
      document()->SETCALENDARSTART(slot(), month, year);
      document()->SETTEXT(slot(), dates);
    });
}

std::unique_ptr<SlotControl> CalendarObject::make(Designer& designer, const layouts::Descriptor& d, int) {
  const char kind = d.kindLetter();
  if (d.isBlank() || (kind != 'Y' && kind != 'X')) return nullptr;
  auto* c = new calendar::CALENDAR1(designer.canvasWidget());
  designer.frame().place(c, d.x(), d.y(), d.w(), d.h());
  c->setEnabled(false);
  c->hide();
  return std::make_unique<CalendarObject>(c, designer.NTOPY());
}

SlotControl::Presence CalendarObject::presenceIn(int mode, const layouts::Descriptor& d) const {
  // A calendar the user hid stays hidden; Background Mode shows no calendar at all, and
  // Preview draws it on the canvas.
  const bool shown = d.calendarShown() && (mode == SelectMode || mode == TextMode);
  return {shown, shown && mode == TextMode};
}

canvas::ContextMenu* CalendarObject::ownMenu() const {
  calendar::CALENDAR1* c = calendar();
  return c ? c->CMENU() : nullptr;
}

void CalendarObject::load(const layouts::Slot& slot) {
  // Written month first whatever the system's date order.
  if (const QDate start = slot.descriptor.calendarStart(); start.isValid()) {
    NSTARTMO(start.month());
    NSTARTYR(start.year());
    CLEARFORM();
  }
  SETHDATES(slot.text);
}

void CalendarObject::showSlot(const layouts::Slot& slot) {
  calendar::CALENDAR1* c = calendar();
  if (!c) return;
  const QDate start = slot.descriptor.calendarStart();
  const bool moved = start.isValid() && (start.month() != c->NSTARTMO() || start.year() != c->NSTARTYR());
  if (!moved && slot.text == c->GETHDATES()) return;
  load(slot);
  c->update();
}

void CalendarObject::NSTARTMO(int month) {
  if (calendar::CALENDAR1* c = calendar()) c->NSTARTMO(month);
}
void CalendarObject::NSTARTYR(int year) {
  if (calendar::CALENDAR1* c = calendar()) c->NSTARTYR(year);
}
void CalendarObject::CLEARFORM() {
  if (calendar::CALENDAR1* c = calendar()) c->CLEARFORM();
}
void CalendarObject::SETHDATES(const QString& text) {
  if (calendar::CALENDAR1* c = calendar()) {
    c->SETHDATES(text);
    c->CLEARFORM();
  }
}

}  // namespace designers
