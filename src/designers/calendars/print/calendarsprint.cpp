/*
 * Builds how calendars print. Both letters, 'Y' and 'X', draw through drawCalendarSlot, which
 * builds a calendar model from the slot and draws it. The printer is CAPRINTER, made from a copy
 * of the setup whose count is raised to whole sheets.
 */
#include "designers/calendars/print/calendarsprint.h"

#include <QPainter>

#include "calendar/calendardraw.h"
#include "calendar/calendarmodel.h"
#include "designers/calendars/print/caprinter.h"

namespace designers {

ObjectDraws calendarDraws() {
  ObjectDraws draws = standardDraws();
  draws['Y'] = draws['X'] = drawCalendarSlot;
  return draws;
}

void drawCalendarSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, const CopyContext& copy) {
  const layouts::Descriptor& d = slot.descriptor;
  // A hidden calendar is skipped only on the screen; paper prints it.
  if (copy.onScreen() && !d.calendarShown()) return;
  calendar::CalendarModel model;
  // An invalid start leaves the model's own first month and year.
  if (const QDate start = d.calendarStart(); start.isValid()) {
    model.NSTARTMO = start.month();
    model.NSTARTYR = start.year();
  }
  // The highlighted dates are set before RECALC, so the recalculated calendar includes them.
  model.SETHDATES(slot.text);
  model.RECALC();
  // The picture hangs inside the calendar's one-pixel border. Preview draws it as the paper
  // prints it, foot and all, so that what it shows is what prints.
  calendar::drawCalendar(dc, box.adjusted(1, 1, -1, -1), model, calendar::CalendarTarget::Print);
}

namespace {
std::unique_ptr<printing::NupPrinter> calendarPrinter(print::PageDevice& device, const PrintSetup& setup,
                                                      const QString&, CopyRecorder recorder) {
  // The caller's setup is left as it was; only this copy gets the rounded count.
  PrintSetup whole = setup;
  whole.copies = wholeSheetCopies(setup.copies, setup.form.NSUB);
  return std::make_unique<CAPRINTER>(device, whole, std::move(recorder));
}
}  // namespace

KindPrint calendarsPrint() {
  return {.words = calendarsWords,
          .rule = {.jobName = QStringLiteral("Calendars"),
                   .printer = calendarPrinter},
          .draws = {{'Y', layoutFree(drawCalendarSlot)}, {'X', layoutFree(drawCalendarSlot)}}};
}

}  // namespace designers
