#pragma once
// The object kinds every designer holds: rotatable texts ("D"), rich-text blocks
// ("R") and pictures and frame pictures ("I"). The designer registers them as it
// registers a kind's own.

#include <QMetaObject>
#include <functional>
#include <memory>

#include "designers/common/slotcontrol.h"

class QTextDocument;

namespace richedit {
class RICHEDIT20;
}

namespace designers {

class DESIGNER;

// Makes the rich-text block of a slot: a rich-edit control, child of `canvas`, with
// the control id given. One place decides which class the blocks are.
using RichBlockFactory = std::function<richedit::RICHEDIT20*(QWidget* canvas, DESIGNER* owner, int id)>;
RichBlockFactory& richBlockFactory();

// A rich-text block in a slot: the editor of its text, typed into in Text Mode. It draws
// nothing itself: the slot's text does, which each edit reaches before the next drawing.
class RichBlockObject : public SlotControl {
 public:
  RichBlockObject(richedit::RICHEDIT20* block, int canvasHeight);
  ~RichBlockObject() override;
  richedit::RICHEDIT20* block() const;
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
  QMetaObject::Connection watch_;
  bool edited_ = false;
};

std::unique_ptr<SlotControl> makeTurnedText(DESIGNER& designer, const layouts::Descriptor& d, int slot);
std::unique_ptr<SlotControl> makeRichBlock(DESIGNER& designer, const layouts::Descriptor& d, int slot);
// The control of a rich-text block in slot `slot`, placed, hidden and watched; none for a
// blank descriptor.
richedit::RICHEDIT20* placeRichBlock(DESIGNER& designer, const layouts::Descriptor& d, int slot);
std::unique_ptr<SlotControl> makePicture(DESIGNER& designer, const layouts::Descriptor& d, int slot);

// The file a picture control shows; empty for any other control.
bool isPictureControl(const QWidget* w);
QString pictureFile(const QWidget* w);

}  // namespace designers
