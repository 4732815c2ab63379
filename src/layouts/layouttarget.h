#pragma once

#include "layouts/descriptor.h"
#include "layouts/layoutslots.h"

#include <QString>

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

  // ---- editors: the window makes the editor of slot `n` from the slot as it now stands
  // (descriptor and text), in the loader's order; nothing (the default) for a kind the
  // window does not hold. The slot is the document's: the editor only shows it and writes
  // its edits back through the document's operations.
  virtual void buildEditor(int /*n*/) {}

  // ---- steps -----------------------------------------------------------------------
  virtual void CANVASERASE() = 0;     // the form was found: the canvas is cleared
  virtual void EDITLAYOUT() = 0;      // Select Mode: a new layout
  virtual void FORMVIEW() = 0;        // Preview Mode: a saved layout (view-only keeps editing off)
};

}  // namespace layouts
