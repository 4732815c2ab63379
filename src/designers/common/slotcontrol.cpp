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

QRect SlotControl::canvasGeometry() const {
  if (!control_) return {};
  return canvas::CanvasFrame(height_).toCanvas(control_->geometry());
}

SlotControl* objectOf(const layouts::Slot& slot) { return dynamic_cast<SlotControl*>(slot.object.get()); }

QWidget* controlOf(const layouts::Slot& slot) {
  SlotControl* o = objectOf(slot);
  return o ? o->control() : nullptr;
}

}  // namespace designers
