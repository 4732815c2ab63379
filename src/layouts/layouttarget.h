#pragma once

#include "layouts/descriptor.h"
#include "layouts/layoutslots.h"
#include "layouts/loadedobject.h"

#include <QString>
#include <memory>

namespace layouts {

class LAYOUTS;

// What the loader needs of a designer window.
class LayoutTarget {
 public:
  virtual ~LayoutTarget() = default;

  // TRUE when the window makes objects of kind letter `letter`: the window steps
  // registered for the letter are then its own.
  virtual bool holds(char /*letter*/) const { return false; }

  // ---- state ---------------------------------------------------------------------
  virtual LayoutSlots& ALAYOUT() = 0;
  virtual FormatArray& APRINTS() = 0;
  // The window's layouts table, open shared and read-write.
  virtual LAYOUTS& OLSV() = 0;
  virtual void LVIEWONLY(bool viewOnly) = 0;
  virtual void LCHANGE(bool changed) = 0;

  // ---- creating methods: each creates the slot's object on the canvas, placed and
  // sized from the descriptor, not yet visible, and hands it over. Nothing (the
  // default) for a kind the window does not hold: the slot then keeps its
  // descriptor and text without an object.
  virtual std::unique_ptr<LoadedObject> DESCLOAD(const Descriptor& d, int slot) = 0;
  virtual std::unique_ptr<LoadedObject> NUMBERLOAD(const Descriptor&, int) { return nullptr; }
  virtual std::unique_ptr<LoadedObject> BLOCKRICH(const Descriptor& d, int slot) = 0;
  // An object of a letter a kind registered: a number field (NUMBERLOAD) or a block.
  virtual std::unique_ptr<LoadedObject> BLOCKLOAD(const Descriptor&, int) { return nullptr; }
  // An object of a kind only the window knows, with the slot's kept text.
  virtual std::unique_ptr<LoadedObject> OTHERLOAD(const Descriptor&, int, const QString&) { return nullptr; }
  // With the empty file name the object has no picture yet.
  virtual std::unique_ptr<LoadedObject> IMAGELOAD(const Descriptor& d, int slot, const QString& fileName) = 0;

  // ---- steps -----------------------------------------------------------------------
  virtual void CANVASERASE() = 0;     // the form was found: the canvas is cleared
  virtual void EDITLAYOUT() = 0;      // Select Mode: a new layout
  virtual void FORMVIEW() = 0;        // Preview Mode: a saved layout (view-only keeps editing off)
};

}  // namespace layouts
