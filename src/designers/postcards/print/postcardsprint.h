#pragma once
// How post cards print, with no window: the shifted rule (POPRINTER), merged copies by the
// merge printer, their text blocks with each copy's address in place of the merge tokens.

#include "printrun/kindprint.h"

namespace designers {

// The post card's words: its designer's, its Selection row's and its print's.
inline constexpr KindWords postcardsWords = kindWords({
    .designerClass = u"POSTCARDS",
    .kindCode = u"PO",
    .defaultFormat = u"PO01",
    .windowCaption = u"Post Cards",
    .captionWord = u"PostCard",
    .selectTitle = u"Select a Post Card",
    .saveTitle = u"Save this PostCard layout",
    .changesTitle = u"Changes to PostCards"});

KindPrint postcardsPrint();

}  // namespace designers
