#pragma once
// CalendarObject: a wallet calendar in a layout slot of the calendar designer.
//
// The slot's descriptor says whether the user hid it ("X") or shows it ("Y"); a
// hidden calendar stays off the canvas in every mode yet prints like a shown one.
// It takes its own clicks (start month, highlighted dates) in Text Mode only and is
// moved but never sized with the mouse; in Select Mode the menu key opens its menu. Each
// start month and dates it is given go into its slot at once, which is what it is drawn,
// saved and printed from.

#include "calendar/calendar1.h"
#include "designers/calendars/print/calendarsprint.h"
#include "designers/common/slotcontrol.h"

namespace designers {

class Designer;

class CalendarObject : public SlotControl {
 public:
  CalendarObject(calendar::CALENDAR1* calendar, int canvasHeight);

  // The calendar of descriptor `d` on `designer`'s canvas, placed and sized by it,
  // disabled and hidden; its changes mark the layout changed.
  static std::unique_ptr<SlotControl> make(Designer& designer, const layouts::Descriptor& d, int slot);

  calendar::CALENDAR1* calendar() const { return qobject_cast<calendar::CALENDAR1*>(control()); }

  Presence presenceIn(int mode, const layouts::Descriptor& d) const override;
  bool hasHandles() const override { return false; }
  // "&Calendars", which a right press opens in Text Mode and the menu key in Select Mode.
  canvas::ContextMenu* ownMenu() const override;

  // A loaded calendar: its first month and year and its highlighted dates; a hidden one
  // stays hidden.
  void load(const layouts::Slot& slot) override;
  bool shownOnceMade(const layouts::Descriptor& d) const override { return d.kindLetter() == 'Y'; }
  // The start month and dates the slot now holds.
  void showSlot(const layouts::Slot& slot) override;
  // The finishing of a loaded calendar: first month and year, the redraw, the highlighted dates.
  void NSTARTMO(int month);
  void NSTARTYR(int year);
  void CLEARFORM();
  void SETHDATES(const QString& text);
};

}  // namespace designers
