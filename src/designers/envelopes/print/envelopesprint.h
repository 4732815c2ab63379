#pragma once
// How envelopes print, with no window: the inset rule, merged copies by the merge printer,
// their text blocks with each copy's address in place of the merge tokens.

#include "printrun/kindprint.h"

namespace designers {

// The envelope's words: its designer's, its Selection row's and its print's.
inline constexpr KindWords envelopesWords = kindWords({
    .designerClass = u"ENVELOPES",
    .kindCode = u"EN",
    .defaultFormat = u"EN01",
    .windowCaption = u"Envelopes",
    .captionWord = u"Envelope",
    .selectTitle = u"Select an Envelope",
    .saveTitle = u"Save this Envelope layout",
    .changesTitle = u"Changes to Envelopes"});

KindPrint envelopesPrint();

}  // namespace designers
