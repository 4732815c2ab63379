#pragma once
// How business cards print, with no window: whole perforated sheets by the shifted rule (BCPRINTER).

#include "printrun/kindprint.h"

namespace designers {

// The business card's words: its designer's, its Selection row's and its print's.
inline constexpr KindWords cardsWords = kindWords({
    .designerClass = u"CARDS",
    .kindCode = u"BC",
    .defaultFormat = u"BC01",
    .windowCaption = u"Business Card",
    .captionWord = u"Business Card",
    .selectTitle = u"Select a Business Card",
    .saveTitle = u"Save this Business Card layout",
    .changesTitle = u"Changes to Business Cards"});

KindPrint cardsPrint();

}  // namespace designers
