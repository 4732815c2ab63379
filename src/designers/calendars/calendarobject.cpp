#include "designers/calendars/calendarobject.h"

#include <QPainter>

#include "designers/common/designer.h"
#include "designers/common/modes.h"
#include "layouts/descriptor.h"

namespace designers {

CalendarObject::CalendarObject(calendar::CALENDAR1* calendar, int canvasHeight) : SlotControl(calendar, canvasHeight) {}

std::unique_ptr<SlotControl> CalendarObject::make(Designer& designer, const layouts::Descriptor& d, int) {
  const char kind = d.kindLetter();
  if (d.isBlank() || (kind != 'Y' && kind != 'X')) return nullptr;
  auto* c = new calendar::CALENDAR1(designer.canvasWidget());
  designer.frame().place(c, d.x(), d.y(), d.w(), d.h());
  c->setEnabled(false);
  c->hide();
  // A new start month or new dates go into the slot at once, so a rebuild, a save and a
  // print all take them from there.
  QObject::connect(c, &calendar::CALENDAR1::changed, &designer, [&designer, c] {
    int n = 0;  // a hidden calendar is still its slot's
    for (int i = 1; i <= layouts::LayoutSlots::Count && n == 0; ++i)
      if (designer.slotControl(i) == c) n = i;
    if (n == 0) {
      designer.DOC.MARKCHANGED();
      return;
    }
    designer.DOC.SETCALENDARSTART(n, c->NSTARTMO(), c->NSTARTYR());
    designer.DOC.SETTEXT(n, c->GETHDATES());
  });
  return std::make_unique<CalendarObject>(c, designer.NTOPY());
}

SlotControl::Presence CalendarObject::presenceIn(int mode, const layouts::Descriptor& d) const {
  // A calendar the user hid stays hidden; Background Mode shows no calendar at all.
  const bool shown = d.calendarShown() && mode != BackgroundMode;
  return {shown, shown && mode == TextMode};
}

ObjectDraws calendarDraws() {
  ObjectDraws draws = standardDraws();
  draws['Y'] = draws['X'] = drawCalendarSlot;
  return draws;
}

void drawCalendarSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, const CopyContext& copy) {
  const layouts::Descriptor& d = slot.descriptor;
  if (copy.onScreen() && !d.calendarShown()) return;
  calendar::CalendarModel model;
  if (const QDate start = d.calendarStart(); start.isValid()) {
    model.NSTARTMO = start.month();
    model.NSTARTYR = start.year();
  }
  model.SETHDATES(slot.text);
  model.RECALC();
  // The picture hangs inside the calendar's one-pixel border. On the screen it is cut at its
  // box, as the calendar's own window cuts it, so its foot never runs past the object's frame.
  dc.save();
  if (copy.onScreen()) dc.setClipRect(box, Qt::IntersectClip);
  calendar::drawCalendar(dc, box.adjusted(1, 1, -1, -1), model,
                         copy.onScreen() ? calendar::CalendarTarget::Screen : calendar::CalendarTarget::Print);
  dc.restore();
}

bool CalendarObject::isShownOnCanvas() const { return control() && !control()->isHidden(); }

std::optional<QString> CalendarObject::objectText() const {
  if (calendar::CALENDAR1* c = calendar()) return c->GETHDATES();
  return std::nullopt;
}

void CalendarObject::updateDescriptor(layouts::Descriptor& d) const {
  if (calendar::CALENDAR1* c = calendar()) c->updateDescriptor(d);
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
