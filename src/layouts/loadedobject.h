#pragma once

#include "layouts/slotobject.h"

#include <QString>

namespace layouts {

// A canvas object as the loader finishes it after its creation. Each base kind
// answers the members that concern it; the others are ignored. A kind of a
// designer's own is finished by its own loading steps.
class LoadedObject : public SlotObject {
 public:
  // Makes the object visible on the canvas.
  virtual void SHOW() = 0;
  // Rotatable text ("D"): its plain text.
  virtual void CTEXT(const QString&) {}
  // Rich-text block ("R"): its rich text.
  virtual void VALUE(const QString&) {}
  // Image or frame image ("I"): the picture file, which loads the picture.
  virtual void FILENAME(const QString&) {}
  // True for a frame image, which keeps a rotation of its own; an ordinary
  // image has its picture turned instead.
  virtual bool isFrameImage() const { return false; }
  virtual void ROTATEDEG(int /*degrees*/) {}  // ordinary image: turns its picture
  virtual void ROTATION(int /*degrees*/) {}   // frame image
};

}  // namespace layouts
