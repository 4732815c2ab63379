#pragma once
// SlotControl: a slot's canvas object, the control widget it owns, and how the
// object behaves in the designer: how it stands in each mode, which context menu
// it opens, and how it draws itself into one copy of the layout. A kind's own
// objects derive from it; the designer needs no switch over object kinds.
//
// Destroying it hides the widget at once and deletes it later, so a rebuild never
// destroys a widget while an event of it runs.

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>

#include "render/copycontext.h"
#include "layouts/loader.h"

class QPainter;

namespace canvas {
class ContextMenu;
class MULTIRICH;
}

namespace designers {

class SlotControl : public layouts::LoadedObject {
 public:
  SlotControl(QWidget* control, int canvasHeight);
  ~SlotControl() override;
  QWidget* control() const { return control_.data(); }

  // How the object stands in a mode: shown or hidden, enabled or not.
  struct Presence {
    bool shown = true;
    bool enabled = false;
  };
  // Shown and disabled while objects are placed and texts typed, hidden in
  // Background and Preview Mode (where the canvas draws it).
  virtual Presence presenceIn(int mode, const layouts::Descriptor& d) const;
  // Pictures are drawn first, under every other object.
  virtual bool isPicture() const { return false; }
  // Sized with the mouse by the frame's handles; an object of a fixed size has none.
  virtual bool hasHandles() const { return true; }
  // The context menu a right press on the framed object opens; empty for none.
  virtual QString menuClass() const { return {}; }
  // The context menu a right press on it opens in Text Mode; empty for none.
  virtual QString textMenuClass() const { return {}; }
  // Sets up that menu's items for the object (checks, disabled items).
  virtual void prepareMenu(canvas::ContextMenu&, const layouts::Descriptor&) const {}
  // Draws the object into one copy, canvas pixels, top-left origin.
  virtual void render(QPainter&, const layouts::Descriptor&, const CopyContext&) const {}
  // The object text of a new object (a field's text, a block's RTF, a file name).
  virtual void takeText(const QString&) {}
  // The text edited in the object itself since it was last asked (a block typed into), for
  // its slot; nothing when there is none.
  virtual std::optional<QString> takeEditedText() { return std::nullopt; }
  // Shows `slot` as the document now holds it (text, font, alignment, flags). The designer
  // calls it for each slot the document reports changed, so no command sets up a control
  // by hand.
  virtual void showSlot(const layouts::Slot&) {}
  // The rich-edit control the text commands act on; none for an object without one.
  virtual canvas::MULTIRICH* textBlock() const { return nullptr; }
  // Loads picture file `file`; FALSE, and the old picture kept, when it cannot be read or
  // the object shows no picture.
  virtual bool takePicture(const QString& /*file*/) { return false; }

  // layouts::LoadedObject
  void SHOW() override;
  bool isShownOnCanvas() const override { return true; }
  QRect canvasGeometry() const override;
  std::optional<QString> objectText() const override { return std::nullopt; }

 protected:
  int canvasHeight() const { return height_; }

 private:
  QPointer<QWidget> control_;
  int height_;
};

// Slot n's object and control widget, or nullptr.
SlotControl* objectOf(const layouts::Slot& slot);
QWidget* controlOf(const layouts::Slot& slot);

}  // namespace designers
