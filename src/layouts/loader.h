#pragma once
// The layout loader: turns a format id and a layout name into a designer's
// working state (format array, 42 layout slots, canvas objects, mode).
//
// The loader knows a designer only through LayoutTarget: its state, its
// creating methods and its two mode methods. It makes the base kinds of object
// itself; the kinds a designer adds are made by the loading steps their owners
// register by letter (layouts/loadsteps.h). The objects it has created are
// reached through LoadedObject, which the designer's canvas objects implement
// (or wrap).

#include "layouts/layouts.h"
#include "layouts/loadsteps.h"
#include "layouts/slots.h"

#include <QString>
#include <functional>
#include <memory>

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

// The objects of every used slot, created and finished from the slots'
// descriptors and the texts `textOf` gives (the record's at a load, the slots'
// own at a rebuild): rotatable texts 42..1, rich-text blocks 1..42, images
// 42..1, the registered kinds' objects in the passes they chose (with the texts,
// after the blocks or after the images), and then a last pass, 1..42, for the
// kinds only the window knows (OTHERLOAD). At a load `record` is the layout's
// record, and the window steps registered to come before a pass run before it.
// Loading and every rebuild go through here.
void BUILDOBJECTS(LayoutTarget& window, const TextOf& textOf, const LAYOUTS* record = nullptr);

// Loads form `formatId` and layout `layoutName` (blank: a new layout) into
// `window`. Returns the format id as given when the forms table holds the
// form, else the empty text (and then only the slots have changed).
//
// A saved layout is found in the window's OLSV and locked there; while the
// lock is refused the user is asked "Network lock unattainable" with Retry and
// Cancel, and Cancel loads the layout view-only. A stored text that cannot be read
// (a damaged memo) is reported, naming the layout and each object, and loads the
// layout view-only as well. The registered finish steps of the letters the window
// holds run last, before Preview Mode, or after Select Mode for a new layout.
QString LOADFORM(LayoutTarget& window, const QString& formatId, const QString& layoutName);

}  // namespace layouts
