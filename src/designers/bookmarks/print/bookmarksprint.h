#pragma once
// How bookmarks print, with no window: the inset slot rule of every kind and their own job name.

#include "printrun/kindprint.h"

namespace designers {

// The bookmark's words: its designer's, its Selection row's and its print's.
inline constexpr KindWords bookmarksWords = kindWords({
    .designerClass = u"BOOKMARKS",
    .kindCode = u"BK",
    .defaultFormat = u"BK01",
    .windowCaption = u"Bookmarks",
    .captionWord = u"Bookmark",
    .selectTitle = u"Select a bookmark",
    .saveTitle = u"Save this Bookmark layout",
    .changesTitle = u"Changes to Bookmarks"});

KindPrint bookmarksPrint();

}  // namespace designers
