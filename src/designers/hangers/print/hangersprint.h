#pragma once
// How door hangers print, with no window: HAPRINTER's whole copies, and a single hanger fed
// on paper as wide as one copy.

#include "printrun/kindprint.h"

namespace designers {

// The side choice "Print Single (1-up format)".
constexpr int kHangerSingle = 2;

// The door hanger's words: its designer's, its Selection row's and its print's.
// A form of another kind opens on the two-up form; the Selection item opens the first form.
inline constexpr KindWords hangersWords = kindWords({
    .designerClass = u"HANGERS",
    .kindCode = u"HA",
    .defaultFormat = u"HA02",
    .windowCaption = u"Hangers",
    .captionWord = u"Door Hanger",
    .selectTitle = u"Select a door hanger",
    .saveTitle = u"Save this Door Hanger layout",
    .changesTitle = u"Changes to Hangers"});

KindPrint hangersPrint();

}  // namespace designers
