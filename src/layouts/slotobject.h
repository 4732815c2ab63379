#pragma once

#include "layouts/descriptor.h"

#include <QRect>
#include <QString>
#include <optional>

namespace layouts {

// What the slots need of a canvas object. The canvas objects implement it.
class SlotObject {
 public:
  virtual ~SlotObject() = default;
  // False for an object hidden on the canvas (a hidden calendar).
  virtual bool isShownOnCanvas() const = 0;
  // X, Y from the canvas's bottom-left corner (as the object sits, lift
  // included), W and H, in canvas pixels.
  virtual QRect canvasGeometry() const = 0;
  // The object text a save stores (file name, RTF, plain text, card lines,
  // dates); nothing when the object keeps the slot's text (ticket numbers).
  virtual std::optional<QString> objectText() const = 0;
  // Lets an object write its own part of the descriptor before a save (a
  // calendar's first month in 1-10).
  virtual void updateDescriptor(Descriptor&) const {}
  // TRUE for an object whose place a save writes only when it has moved (a text block):
  // its descriptor otherwise stays as it was written.
  virtual bool keepsWrittenPlace() const { return false; }
};

}  // namespace layouts
