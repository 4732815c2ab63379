#pragma once
// NumberObject: a number field on the ticket canvas. Its control (TNCONTROL) shows the
// kind of numbering while objects are placed; in Preview Mode the canvas paints its
// sample ("No. 000001"), and every printed copy its ticket number.

#include "render/layoutrender.h"
#include "designers/common/slotcontrol.h"
#include "designers/tickets/numbertext.h"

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

// A number field ("N") from its slot, in `box` on a canvas `canvasHeight` tall: the sample of
// its numbering on the screen, the copy's number by `run` on paper.
void drawNumberSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, int canvasHeight,
                    const CopyContext& copy, const tickets::NumberRun& run);
// The same, the copy's number written as its run's numbering says; a copy without one prints
// no number.
void drawNumberSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, int canvasHeight,
                    const CopyContext& copy);
// The number fields' draw function, as the ticket kind registers it.
DrawMaker numberFieldDraw();

}  // namespace designers
