#pragma once
// SlotControl: the editor of one slot on the canvas, the control widget it owns, and
// how it behaves in the designer: how it stands in each mode, which context menu it
// opens, and how it draws itself into one copy of the layout. It shows its slot and
// writes each edit made in it straight into the document, so the document never asks
// it for anything. A kind's own objects derive from it; the designer needs no switch
// over object kinds.
//
// Destroying it hides the widget at once and deletes it later, so a rebuild never
// destroys a widget while an event of it runs.

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>

#include "layouts/slot.h"
#include "render/copycontext.h"

class QPainter;

namespace canvas {
class ContextMenu;
class MULTIRICH;
}
namespace layouts {
class LayoutDocument;
}

namespace designers {

class SlotControl {
 public:
  SlotControl(QWidget* control, int canvasHeight);
  virtual ~SlotControl();
  SlotControl(const SlotControl&) = delete;
  SlotControl& operator=(const SlotControl&) = delete;
  QWidget* control() const { return control_.data(); }

  // The document and slot it edits; the designer sets them when it makes the editor and
  // again whenever the slot moves (a slot number shown on the control follows).
  virtual void editSlot(layouts::LayoutDocument* document, int slot);
  layouts::LayoutDocument* document() const { return document_; }
  int slot() const { return slot_; }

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
  // The menu the control keeps and opens itself on a right press where it is enabled; the menu
  // key opens it for the selected object that names no menu above. None by default.
  virtual canvas::ContextMenu* ownMenu() const { return nullptr; }
  // Sets up that menu's items for the object (checks, disabled items).
  virtual void prepareMenu(canvas::ContextMenu&, const layouts::Descriptor&) const {}
  // Draws the object into one copy, canvas pixels, top-left origin.
  virtual void render(QPainter&, const layouts::Descriptor&, const CopyContext&) const {}
  // The object text of its slot (a field's text, a block's RTF, a file name).
  virtual void takeText(const QString&) {}
  // Fills the new editor from its slot, as a load or an added object makes it; its text by
  // default.
  virtual void load(const layouts::Slot& slot) { takeText(slot.text); }
  // Shown on the canvas once made (a hidden calendar is not).
  virtual bool shownOnceMade(const layouts::Descriptor&) const { return true; }
  // Shows `slot` as the document now holds it (text, font, alignment, flags). The designer
  // calls it for each slot the document reports changed, so no command sets up a control
  // by hand.
  virtual void showSlot(const layouts::Slot&) {}
  // The rich-edit control the text commands act on; none for an object without one.
  virtual canvas::MULTIRICH* textBlock() const { return nullptr; }
  // Loads picture file `file`: the name it is kept under (a file of the image library
  // by its full path). None, and the old picture kept, when it cannot be read or the
  // object shows no picture.
  virtual std::optional<QString> takePicture(const QString& /*file*/) { return std::nullopt; }
  // TRUE for an object whose place a save writes only when it has moved (a text block):
  // its descriptor otherwise stays as it was written.
  virtual bool keepsWrittenPlace() const { return false; }
  // True for a frame picture, which keeps a rotation of its own.
  virtual bool isFrameImage() const { return false; }

  // Makes the control visible on the canvas.
  void SHOW();

 protected:
  int canvasHeight() const { return height_; }

 private:
  QPointer<QWidget> control_;
  int height_;
  layouts::LayoutDocument* document_ = nullptr;
  int slot_ = 0;
};

}  // namespace designers
