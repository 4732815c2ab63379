#pragma once
// How bingo cards print, with no window: the boards printer (the merge printer's rule), the
// set a saved layout's cards show, and the cards drawn from their slots with each copy's
// boards. A run takes its boards through a BoardRun and its BoardCopies.

#include "printrun/kindprint.h"

namespace designers {

// The bingo card's words: its designer's, its Selection row's and its print's.
inline constexpr KindWords bingoWords = kindWords({
    .designerClass = u"BINGO",
    .kindCode = u"BI",
    .defaultFormat = u"BI01",
    .windowCaption = u"Bingo Card",
    .captionWord = u"Bingo Card",
    .selectTitle = u"Select a bingo card",
    .saveTitle = u"Save this Bingo layout",
    .changesTitle = u"Changes to Bingo card"});

KindPrint bingoPrint();

}  // namespace designers
