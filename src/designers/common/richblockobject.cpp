#include "designers/common/richblockobject.h"

#include <QSignalBlocker>

#include "canvas/multirich.h"
#include "designers/common/modes.h"
#include "layouts/slot.h"

namespace designers {

RichBlockObject::RichBlockObject(canvas::MULTIRICH* block, int canvasHeight)
    : SlotControl(block, canvasHeight), block_(block) {
  // Each edit is noted; its RTF is written once, when the slot is next drawn.
  if (block) watch_ = QObject::connect(block, &QTextEdit::textChanged, [this] { edited_ = true; });
}

// The widget may outlive its object by a moment (it is deleted later): it no longer reports here.
RichBlockObject::~RichBlockObject() { QObject::disconnect(watch_); }

canvas::MULTIRICH* RichBlockObject::block() const { return block_.data(); }

void RichBlockObject::showSlot(const layouts::Slot& slot) {
  canvas::MULTIRICH* r = block();
  if (!r) return;
  // What is typed stays as it is typed: only a text put into the slot from outside is shown.
  if (!edited_ && objectText() != slot.text) VALUE(slot.text);
  const std::optional<QColor> colour = slot.descriptor.backgroundColour();
  if (colour && colour->isValid()) r->showBackground(*colour);
}

void RichBlockObject::VALUE(const QString& rtf) {
  if (auto* r = block()) {
    // Filling a block is no edit: the changed flag stays as it is.
    const QSignalBlocker quiet(r);
    r->setVALUE(rtf);
  }
}

std::optional<QString> RichBlockObject::objectText() const {
  if (auto* r = block()) return r->VALUE();
  return std::nullopt;
}

SlotControl::Presence RichBlockObject::presenceIn(int mode, const layouts::Descriptor&) const {
  return {mode == SelectMode || mode == TextMode, mode == TextMode || mode == PreviewMode};
}

std::optional<QString> RichBlockObject::takeEditedText() {
  if (!edited_) return std::nullopt;
  edited_ = false;
  return objectText();
}

}  // namespace designers
