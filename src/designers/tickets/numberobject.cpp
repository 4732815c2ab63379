/*
 * Builds the control that stands for a number slot on the ticket canvas, styles it from the slot's
 * descriptor, and sets which number-menu items are enabled. make places the control through the
 * owner's frame, styles it, and leaves it hidden and disabled. The caller owns the NumberObject it
 * returns. The object holds the control through a QPointer, so showSlot does nothing once the
 * control has been deleted.
 */
#include "designers/tickets/numberobject.h"

#include "canvas/contextmenu.h"
#include "designers/tickets/tncontrol.h"
#include "designers/tickets/tickets.h"

namespace designers {

NumberObject::NumberObject(TNCONTROL* control, int canvasHeight, const TICKETS& owner)
    : SlotControl(control, canvasHeight), owner_(owner), field_(control) {}

void NumberObject::showSlot(const layouts::Slot& slot) {
  if (field_) style(*field_, slot.descriptor);
}

void NumberObject::style(TNCONTROL& c, const layouts::Descriptor& d) {
  // The character at 73 sets the turn and the one at 72 the alignment. Anything but "R" or "L"
  // falls back to "C".
  const char r = d.at(73);
  c.SETFONT(d.font(), r == 'R' || r == 'L' ? QString(QLatin1Char(r)) : QStringLiteral("C"));
  const char a = d.at(72);
  c.CALIGN = a == 'R' || a == 'L' ? QString(QLatin1Char(a)) : QStringLiteral("C");
  c.LRAND = d.randomOrder();
  c.LROMAN = d.roman();
  c.update();
}

std::unique_ptr<SlotControl> NumberObject::make(TICKETS& owner, const layouts::Descriptor& d, int slot) {
  // A blank descriptor gets no control, and the caller receives nullptr.
  if (d.isBlank()) return nullptr;
  // The control's id is 5000 plus the slot index, so slot 3 gets 5003.
  auto* c = new TNCONTROL(owner.canvasWidget(), 5000 + slot);
  owner.frame().place(c, d.x(), d.y(), d.w(), d.h());
  style(*c, d);
  c->setBorder(true);
  c->setToolTip(QStringLiteral("Ticket number"));
  c->setEnabled(false);
  c->hide();
  return std::make_unique<NumberObject>(c, owner.NTOPY(), owner);
}

void NumberObject::prepareMenu(canvas::ContextMenu& menu, const layouts::Descriptor&) const {
  if (menu.className() != QLatin1String("NMENU")) return;
  // Items 24525 and 24524 are swapped: with the format "T001" the first is enabled and the second
  // disabled, and any other format gives the reverse.
  const bool pages = owner_.CFORMAT.trimmed() == QLatin1String("T001");
  if (pages) {
    menu.ENABLEITEM(24525);
    menu.DISABLEITEM(24524);
  } else {
    menu.DISABLEITEM(24525);
    menu.ENABLEITEM(24524);
  }
}

}  // namespace designers
