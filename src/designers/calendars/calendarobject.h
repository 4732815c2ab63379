#pragma once
// CalendarObject: a wallet calendar in a layout slot of the calendar designer.
//
// The slot's descriptor says whether the user hid it ("X") or shows it ("Y"); a
// hidden calendar stays off the canvas in every mode yet prints like a shown one.
// It takes its own clicks (start month, highlighted dates) in Text Mode only, is
// moved but never sized with the mouse, and keeps its start month to itself until
// a save writes it into the descriptor.

#include "calendar/calendar1.h"
#include "designers/common/slotcontrol.h"

namespace designers {

class DESIGNER;

class CalendarObject : public SlotControl {
 public:
  CalendarObject(calendar::CALENDAR1* calendar, int canvasHeight);

  // The calendar of descriptor `d` on `designer`'s canvas, placed and sized by it,
  // disabled and hidden; its changes mark the layout changed.
  static std::unique_ptr<SlotControl> make(DESIGNER& designer, const layouts::Descriptor& d, int slot);

  calendar::CALENDAR1* calendar() const { return qobject_cast<calendar::CALENDAR1*>(control()); }

  Presence presenceIn(int mode, const layouts::Descriptor& d) const override;
  bool hasHandles() const override { return false; }
  void render(QPainter& dc, const layouts::Descriptor& d, const CopyContext& copy) const override;

  // layouts::LoadedObject
  bool isShownOnCanvas() const override;
  std::optional<QString> objectText() const override;
  void updateDescriptor(layouts::Descriptor& d) const override;
  void NSTARTMO(int month) override;
  void NSTARTYR(int year) override;
  void CLEARFORM() override;
  void SETHDATES(const QString& text) override;
};

}  // namespace designers
