#pragma once
// NumberObject: a number field on the ticket canvas. Its control (TNCONTROL) shows the
// kind of numbering while objects are placed; in Preview Mode the canvas paints its
// sample ("No. 000001"), and every printed copy its ticket number (print/numberdraw.h draws
// both).

#include <QPointer>
#include <memory>

#include "designers/common/slotcontrol.h"
#include "layouts/descriptor.h"

namespace designers {

class TICKETS;
class TNCONTROL;

class NumberObject : public SlotControl {
 public:
  NumberObject(TNCONTROL* control, int canvasHeight, const TICKETS& owner);

  QString menuClass() const override { return QStringLiteral("ODMENU"); }
  QString textMenuClass() const override { return QStringLiteral("NMENU"); }
  // The number menu offers random numbering on the page numberer, Roman figures elsewhere.
  void prepareMenu(canvas::ContextMenu& menu, const layouts::Descriptor& d) const override;

  // The control of slot descriptor `d` on `owner`'s canvas, placed and styled.
  static std::unique_ptr<SlotControl> make(TICKETS& owner, const layouts::Descriptor& d, int slot);
  // The control's font, turn, alignment and numbering from descriptor `d`.
  static void style(TNCONTROL& control, const layouts::Descriptor& d);
  void showSlot(const layouts::Slot& slot) override;

 private:
  const TICKETS& owner_;
  QPointer<TNCONTROL> field_;
};

}  // namespace designers
