#pragma once
// How wallet calendars print, with no window: CAPRINTER's whole sheets, and the calendars
// drawn from their slots.

#include "printrun/kindprint.h"
#include "render/layoutrender.h"

namespace designers {

// A calendar ("Y", "X") from its slot: the start month in the descriptor, the highlighted
// dates in the text. On the screen a hidden one is not seen; on paper every one prints.
void drawCalendarSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, const CopyContext& copy);
// Every draw function of the calendar designer: the standard ones and the calendars'.
ObjectDraws calendarDraws();

// The wallet calendar's words: its designer's, its Selection row's and its print's.
inline constexpr KindWords calendarsWords = kindWords({
    .designerClass = u"CALENDARS",
    .kindCode = u"CA",
    .defaultFormat = u"CA01",
    .windowCaption = u"Calendars",
    .captionWord = u"Calendar",
    .selectTitle = u"Select a calendar",
    .saveTitle = u"Save this Calendar layout",
    .changesTitle = u"Changes to Calendars"});

KindPrint calendarsPrint();

}  // namespace designers
