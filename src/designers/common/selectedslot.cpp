/*
 * Maps the selected slot number, kept in a field of the designer's document that a member pointer
 * names, to and from that slot's control. Numbers outside 1 to Count read as no selection.
 */
#include "designers/common/selectedslot.h"

#include "designers/common/designer.h"

namespace designers {

SelectedSlot& SelectedSlot::operator=(const QWidget* control) {
  int chosen = 0;
  // The first slot whose control matches wins; a null or unknown control stores 0.
  for (int n = 1; control && n <= layouts::LayoutSlots::Count && !chosen; ++n)
    if (owner_.slotControl(n) == control) chosen = n;
  owner_.DOC.*slot_ = chosen;
  return *this;
}

int SelectedSlot::slot() const {
  const int n = owner_.DOC.*slot_;
  // A stray stored number reads as none, not as an out-of-range slot.
  return n >= 1 && n <= layouts::LayoutSlots::Count ? n : 0;
}

int SelectedSlot::shownSlot() const {
  const QWidget* c = data();
  return c && !c->isHidden() ? slot() : 0;
}

char SelectedSlot::kind() const {
  const int n = slot();
  return n ? owner_.DOC.ALAYOUT[n].descriptor.kindLetter() : ' ';
}

QWidget* SelectedSlot::data() const { return owner_.slotControl(slot()); }

}  // namespace designers
