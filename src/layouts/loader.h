#pragma once
// The layout loader: turns a format id and a layout name into a designer's
// working state (format array, 42 layout slots, the editors' order, mode).
//
// The loader knows a designer only through LayoutTarget: its state, its
// editor making and its two mode methods. It fills the slots of the base kinds
// itself; the kinds a designer adds are read by the loading steps their owners
// register by letter (layouts/loadsteps.h).

#include "layouts/layouts.h"
#include "layouts/loadsteps.h"
#include "layouts/layoutslots.h"

#include <QString>
#include <functional>
#include <memory>
#include "layouts/layouttarget.h"
#include <vector>

namespace layouts {

// The texts of every used slot from `textOf` (the record's at a load), each slot's editor
// made as its text is in: rotatable texts 42..1, rich-text blocks 1..42, images 42..1, the
// registered kinds' slots in the passes they chose (with the texts, after the blocks or after
// the images), and then a last pass, 1..42, for the kinds only the window knows (which keep
// their texts). At a load `record` is the layout's record, and the window steps registered
// to come before a pass run before it.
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
