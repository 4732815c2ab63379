#pragma once

#include "designers/common/slotcontrol.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

namespace designers {

// A rich-text block in a slot: the editor of its text, typed into in Text Mode. It draws
// nothing itself: the slot's text does, which each edit is written into as it is made.
class RichBlockObject : public SlotControl {
 public:
  RichBlockObject(canvas::MULTIRICH* block, int canvasHeight);
  ~RichBlockObject() override;
  canvas::MULTIRICH* block() const;
  canvas::MULTIRICH* textBlock() const override { return block(); }
  // Its background colour, and a text put into the slot from outside (not one typed here).
  void showSlot(const layouts::Slot& slot) override;
  void VALUE(const QString& rtf);
  void takeText(const QString& text) override { VALUE(text); }
  // Its tool tip names its slot.
  void editSlot(layouts::LayoutDocument* document, int slot) override;
  // Typed into in Text Mode; left enabled in Preview Mode, so Text Mode finds it ready.
  Presence presenceIn(int mode, const layouts::Descriptor&) const override;
  QString menuClass() const override { return QStringLiteral("TDMENU"); }
  // Its descriptor is rewritten when it is moved with the mouse, not by every save.
  bool keepsWrittenPlace() const override { return true; }

 private:
  QPointer<canvas::MULTIRICH> block_;
  QMetaObject::Connection watch_;
  // The text the block holds as the slot knows it: what was put into it or typed last.
  QString shown_;
};

}  // namespace designers
