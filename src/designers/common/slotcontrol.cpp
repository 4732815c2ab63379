#include "designers/common/slotcontrol.h"

#include "render/canvasframe.h"
#include "designers/common/modes.h"

namespace designers {

SlotControl::SlotControl(QWidget* control, int canvasHeight) : control_(control), height_(canvasHeight) {}

SlotControl::~SlotControl() {
  if (!control_) return;
  // Out of sight now, gone once the events it may be handling have run.
  control_->hide();
  control_->setParent(nullptr);
  control_->deleteLater();
}

SlotControl::Presence SlotControl::presenceIn(int mode, const layouts::Descriptor&) const {
  return {mode == SelectMode || mode == TextMode, false};
}

void SlotControl::SHOW() {
  if (control_) control_->show();
}

void SlotControl::editSlot(layouts::LayoutDocument* document, int slot) {
  document_ = document;
  slot_ = slot;
}

}  // namespace designers
