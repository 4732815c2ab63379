#pragma once
// The object kinds every designer holds: rotatable texts ("D"), rich-text blocks
// ("R") and pictures and frame pictures ("I"). The designer registers them as it
// registers a kind's own.

#include <QMetaObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "designers/common/slotcontrol.h"

class QTextDocument;

namespace canvas {
class MULTIRICH;
class TurnedTextControl;
}
namespace richedit {
class RICHEDIT20;
}

namespace designers {

class Designer;

// Makes the rich-text block of a slot: a rich-edit control, child of `canvas`, with
// the control id given. One place decides which class the blocks are.
using RichBlockFactory = std::function<canvas::MULTIRICH*(QWidget* canvas, Designer* owner, int id)>;
RichBlockFactory& richBlockFactory();

// A rich-text block in a slot: the editor of its text, typed into in Text Mode. It draws
// nothing itself: the slot's text does, which each edit reaches before the next drawing.
class RichBlockObject : public SlotControl {
 public:
  RichBlockObject(canvas::MULTIRICH* block, int canvasHeight);
  ~RichBlockObject() override;
  canvas::MULTIRICH* block() const;
  canvas::MULTIRICH* textBlock() const override { return block(); }
  // Its background colour, and a text put into the slot from outside (not one typed here).
  void showSlot(const layouts::Slot& slot) override;
  void VALUE(const QString& rtf) override;
  void takeText(const QString& text) override { VALUE(text); }
  std::optional<QString> objectText() const override;
  // Typed into in Text Mode; left enabled in Preview Mode, so Text Mode finds it ready.
  Presence presenceIn(int mode, const layouts::Descriptor&) const override;
  QString menuClass() const override { return QStringLiteral("TDMENU"); }
  // Its descriptor is rewritten when it is moved with the mouse, not by every save.
  bool keepsWrittenPlace() const override { return true; }
  std::optional<QString> takeEditedText() override;

 private:
  QPointer<canvas::MULTIRICH> block_;
  QMetaObject::Connection watch_;
  bool edited_ = false;
};

std::unique_ptr<SlotControl> makeTurnedText(Designer& designer, const layouts::Descriptor& d, int slot);
std::unique_ptr<SlotControl> makeRichBlock(Designer& designer, const layouts::Descriptor& d, int slot);
// The control of a rich-text block in slot `slot`, placed, hidden and watched; none for a
// blank descriptor.
canvas::MULTIRICH* placeRichBlock(Designer& designer, const layouts::Descriptor& d, int slot);
std::unique_ptr<SlotControl> makePicture(Designer& designer, const layouts::Descriptor& d, int slot);

// A rotatable text styled as descriptor `d` says: font, turn, alignment.
void styleTurnedText(canvas::TurnedTextControl& c, const layouts::Descriptor& d);

}  // namespace designers
