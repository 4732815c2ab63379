#pragma once
// The picture of a wallet calendar: a title with the year under a thick rule, three
// columns by four rows of month boxes, each with the month's name and six weeks of day
// numbers, highlighted days white on black, and the weekday letters over the top row.
//
// One routine draws it onto any painter: the calendar's window on the canvas and the
// recording that printing plays, which Preview draws as well. The picture has a fixed size
// in canvas pixels (264 x 318), its lettering included, and hangs from the top-left corner of
// the client area; only the title is centred on the client width. The calendar's own window
// differs only in its fonts: print sets the title, the month names and the day numbers a
// little larger, for paper.

#include <QRect>

class QPainter;

namespace calendar {

class CalendarModel;

enum class CalendarTarget { Screen, Print };

// The pixel extent of the picture.
constexpr int kPictureWidth = 264;
constexpr int kPictureHeight = 318;

// Draws `model`'s grid as it stands (the caller recomputes it) with the client area of the
// calendar at `client`, in the painter's coordinates (pixels, y downward). Nothing is
// clipped here: the caller clips to its window when it has to.
void drawCalendar(QPainter& painter, const QRect& client, const CalendarModel& model, CalendarTarget target);

}  // namespace calendar
