#include "designers/common/richblockobject.h"

#include <QSignalBlocker>

#include "canvas/multirich.h"
#include "designers/common/modes.h"
#include "layouts/layoutdocument.h"
#include "layouts/slot.h"

namespace designers {

RichBlockObject::RichBlockObject(canvas::MULTIRICH* block, int canvasHeight)
    : SlotControl(block, canvasHeight), block_(block) {
  // Each edit goes into the slot as it is made, so the slot is never behind what is typed.
  if (block)
    watch_ = QObject::connect(block, &QTextEdit::textChanged, [this] {
      canvas::MULTIRICH* r = this->block();
      if (!r || !document()) return;
      shown_ = r->VALUE();
      document()->SETTEXT(slot(), shown_);
    });
}

// The widget may outlive its object by a moment (it is deleted later): it no longer reports here.
RichBlockObject::~RichBlockObject() { QObject::disconnect(watch_); }

canvas::MULTIRICH* RichBlockObject::block() const { return block_.data(); }

void RichBlockObject::editSlot(layouts::LayoutDocument* document, int slot) {
  SlotControl::editSlot(document, slot);
  if (canvas::MULTIRICH* r = block()) r->setToolTip(QStringLiteral("Text field %1").arg(slot));
}

void RichBlockObject::showSlot(const layouts::Slot& slot) {
  canvas::MULTIRICH* r = block();
  if (!r) return;
  // What is typed stays as it is typed: only a text put into the slot from outside is shown.
  if (slot.text != shown_) VALUE(slot.text);
  const std::optional<QColor> colour = slot.descriptor.backgroundColour();
  if (colour && colour->isValid()) r->showBackground(*colour);
}

void RichBlockObject::VALUE(const QString& rtf) {
  shown_ = rtf;
  if (auto* r = block()) {
    // Filling a block is no edit: the changed flag stays as it is.
    const QSignalBlocker quiet(r);
    r->setVALUE(rtf);
  }
}

SlotControl::Presence RichBlockObject::presenceIn(int mode, const layouts::Descriptor&) const {
  return {mode == SelectMode || mode == TextMode, mode == TextMode || mode == PreviewMode};
}

}  // namespace designers
