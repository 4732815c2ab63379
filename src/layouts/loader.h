#pragma once
// The layout loader: turns a format id and a layout name into a designer's
// working state (format array, 42 layout slots, canvas objects, mode).
//
// The loader knows a designer only through LayoutTarget: its state, its
// creating methods (one per kind of canvas object), its two mode methods and
// the steps only the bingo, ticket and calendar designers take. The objects
// it has created are reached through LoadedObject, which the designer's
// canvas objects implement (or wrap).

#include "layouts/layouts.h"
#include "layouts/slots.h"

#include <QString>
#include <functional>
#include <memory>

namespace layouts {

// A canvas object as the loader finishes it after its creation. Each kind
// answers the members that concern it; the others are ignored.
class LoadedObject : public SlotObject {
 public:
  // Makes the object visible on the canvas.
  virtual void SHOW() = 0;
  // Rotatable text ("D"): its plain text.
  virtual void CTEXT(const QString&) {}
  // Rich-text block ("R"): its rich text.
  virtual void VALUE(const QString&) {}
  // Bingo card ("B"): the free-spot picture file and the header font
  // specification with its alignment.
  virtual void SETFREE(const QString&) {}
  virtual void SETHFONT(const QString& /*fontSpec*/, const QString& /*alignment*/) {}
  // Image or frame image ("I"): the picture file, which loads the picture.
  virtual void FILENAME(const QString&) {}
  // True for a frame image, which keeps a rotation of its own; an ordinary
  // image has its picture turned instead.
  virtual bool isFrameImage() const { return false; }
  virtual void ROTATEDEG(int /*degrees*/) {}  // ordinary image: turns its picture
  virtual void ROTATION(int /*degrees*/) {}   // frame image
  // Calendar ("Y", "X"): first month and year, the redraw, the highlighted dates.
  virtual void NSTARTMO(int) {}
  virtual void NSTARTYR(int) {}
  virtual void CLEARFORM() {}
  virtual void SETHDATES(const QString&) {}
};

// What the loader needs of a designer window.
class LayoutTarget {
 public:
  virtual ~LayoutTarget() = default;

  // The designers that take a loading step of their own.
  enum class Special { None, Bingo, Tickets, Calendars };
  virtual Special SPECIAL() const { return Special::None; }

  // ---- state ---------------------------------------------------------------------
  virtual LayoutSlots& ALAYOUT() = 0;
  virtual FormatArray& APRINTS() = 0;
  // The window's layouts table, open shared and read-write.
  virtual LAYOUTS& OLSV() = 0;
  virtual void LVIEWONLY(bool viewOnly) = 0;
  virtual void LCHANGE(bool changed) = 0;
  virtual void CSETN(const QString&) {}  // bingo card designer: the bingo set's name
  virtual void CSTUB(const QString&) {}  // ticket designer: "B", "R" or "L"

  // ---- creating methods: each creates the slot's object on the canvas, placed and
  // sized from the descriptor, not yet visible, and hands it over. Nothing (the
  // default) for a kind the window does not hold: the slot then keeps its
  // descriptor and text without an object.
  virtual std::unique_ptr<LoadedObject> DESCLOAD(const Descriptor& d, int slot) = 0;
  virtual std::unique_ptr<LoadedObject> NUMBERLOAD(const Descriptor&, int) { return nullptr; }
  virtual std::unique_ptr<LoadedObject> BLOCKRICH(const Descriptor& d, int slot) = 0;
  // A bingo card ("B") or a calendar ("Y" shown, "X" hidden and disabled).
  virtual std::unique_ptr<LoadedObject> BLOCKLOAD(const Descriptor&, int) { return nullptr; }
  // An object of a kind only the window knows, with the slot's kept text.
  virtual std::unique_ptr<LoadedObject> OTHERLOAD(const Descriptor&, int, const QString&) { return nullptr; }
  // With the empty file name the object has no picture yet.
  virtual std::unique_ptr<LoadedObject> IMAGELOAD(const Descriptor& d, int slot, const QString& fileName) = 0;

  // ---- steps -----------------------------------------------------------------------
  virtual void CANVASERASE() = 0;     // the form was found: the canvas is cleared
  virtual void EDITLAYOUT() = 0;      // Select Mode: a new layout
  virtual void FORMVIEW() = 0;        // Preview Mode: a saved layout (view-only keeps editing off)
  virtual void GETSETS() {}           // bingo: load the set named by CSETN
  virtual void ADDCALENDARFIELD() {}  // calendars: the one calendar of a new layout
};

// Loads form `formatId` and layout `layoutName` (blank: a new layout) into
// `window`. Returns the format id as given when the forms table holds the
// form, else the empty text (and then only the slots have changed).
//
// A saved layout is found in the window's OLSV and locked there; while the
// lock is refused the user is asked "Network lock unattainable" with Retry and
// Cancel, and Cancel loads the layout view-only. A stored text that cannot be read
// (a damaged memo) is reported, naming the layout and each object, and loads the
// layout view-only as well. The objects are created in
// five passes: rotatable texts and numbers 42..1, rich-text blocks 1..42, bingo
// cards 1..42, images 42..1, calendars 1..42.
// The objects of every used slot, created and finished from the slots'
// descriptors and the texts `textOf` gives (the record's at a load, the slots'
// own at a rebuild), in the five passes LOADFORM names and then a last pass,
// 1..42, for the kinds only the window knows (OTHERLOAD). `beforeCards` runs
// before the bingo-card pass. Loading and every rebuild go through here.
void BUILDOBJECTS(LayoutTarget& window, const std::function<QString(int)>& textOf,
                  const std::function<void()>& beforeCards = {});

QString LOADFORM(LayoutTarget& window, const QString& formatId, const QString& layoutName);

}  // namespace layouts
