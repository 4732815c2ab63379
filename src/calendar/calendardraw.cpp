#include "calendar/calendardraw.h"

#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "calendar/calendarmodel.h"
#include "render/textfonts.h"
#include "draw/units.h"

namespace calendar {

namespace {

// Month boxes and day cells, in pixels from the client area's top-left corner.
constexpr int kBoxAcross = 88;
constexpr int kBoxDown = 70;
constexpr int kDayAcross = 12;
constexpr int kDayDown = 9;

struct Fonts {
  QFont title, month, day, weekday;
};

// The picture's pixels are canvas pixels, a 96-dpi display's, whatever device it is drawn on.
constexpr double kCanvasDpi = 96;

// A font of `points` in canvas pixels, as a character height in whole pixels: the lettering
// keeps its size against the grid on every device, so the screen and the paper draw one picture.
QFont font(const char* face, int points, bool bold) {
  QFont f(QString::fromLatin1(face));
  f.setPixelSize(std::max(1, int(std::lround(draw::pixelsFromPoints(points, kCanvasDpi)))));
  f.setBold(bold);
  return f;
}

Fonts fontsFor(CalendarTarget target) {
  if (target == CalendarTarget::Screen)
    return {font("Arial", 10, true), font("Arial", 7, true), font("Arial Narrow", 6, true),
            font("Arial Narrow", 6, false)};
  return {font("Arial", 12, true), font("Arial", 8, true), font("Arial", 7, true), font("Arial Narrow", 6, false)};
}

// Draws `text` with the bottom of its text cell at `bottom`.
void textAt(QPainter& p, int x, int bottom, const QString& text) {
  p.drawText(QPoint(x, bottom - p.fontMetrics().descent()), text);
}

// A rule of one pixel (or `thickness`) from x1 up to x2, or from y1 down to y2.
void across(QPainter& p, int x1, int x2, int y, int thickness = 1) {
  p.fillRect(QRect(x1, y - thickness / 2, x2 - x1, thickness), Qt::black);
}
void down(QPainter& p, int x, int y1, int y2) { p.fillRect(QRect(x, y1, 1, y2 - y1), Qt::black); }

}  // namespace

void drawCalendar(QPainter& p, const QRect& client, const CalendarModel& model, CalendarTarget target) {
  p.save();
  p.translate(client.topLeft());
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::black);
  const Fonts fonts = fontsFor(target);

  // Title under its rule, centred on the client width.
  across(p, 1, kPictureWidth + 1, 4, 3);
  p.setFont(fonts.title);
  const QString title = model.title();
  textAt(p, client.width() / 2 - p.fontMetrics().horizontalAdvance(title) / 2, 23, title);

  // The body: outlined white, with the rules between the rows and columns of boxes.
  const QRect body(0, 22, kPictureWidth, kPictureHeight - 22);
  p.fillRect(body, Qt::white);
  across(p, body.left(), body.right() + 1, body.top());
  across(p, body.left(), body.right() + 1, body.bottom());
  down(p, body.left(), body.top(), body.bottom() + 1);
  down(p, body.right(), body.top(), body.bottom() + 1);
  for (int r = 0; r < 4; ++r) across(p, 0, kPictureWidth, 35 + kBoxDown * r);
  for (int c = 1; c < 3; ++c) down(p, kBoxAcross * c, 23, 309);

  const QLocale english(QLocale::English, QLocale::UnitedStates);
  for (int i = 0; i < CalendarModel::Months; ++i) {
    const int x0 = kBoxAcross * (i % 3);
    const int top = 33 + kBoxDown * (i / 3);

    // The month's name, centred on the box by the width of the font it is drawn in.
    p.setFont(fonts.month);
    const QString name = english.standaloneMonthName(model.ARAMO[i].isValid() ? model.ARAMO[i].month() : 1);
    textAt(p, x0 + kBoxAcross / 2 - p.fontMetrics().horizontalAdvance(name) / 2, top + 14, name);

    p.setFont(fonts.day);
    const int h = canvas::GETTXHGT(&p, QStringLiteral("test"));
    // The box reaches 2 pixels left of the number and past its right edge.
    const int boxWidth = std::max(13, canvas::GETTXLEN(&p, QStringLiteral("88")) + 3);
    for (int j = 0; j < CalendarModel::Cells; ++j) {
      const int x = x0 + 3 + kDayAcross * (j % 7);
      const int bottom = top + 28 + kDayDown * (j / 7);
      const QString& cell = model.ARA[i][j];
      if (!cell.trimmed().startsWith(QLatin1Char('B'))) {
        textAt(p, x, bottom, cell);
        continue;
      }
      // A highlighted day: white on a black box over the digits.
      p.fillRect(QRect(x - 2, bottom - h + 1, boxWidth, h - 3), Qt::black);
      p.setPen(Qt::white);
      textAt(p, x, bottom, cell.right(2));
      p.setPen(Qt::black);
    }
  }

  // Weekday letters, once over each column of boxes.
  p.setFont(fonts.weekday);
  static const char* const letters[] = {"S", "M", "T", "W", "T", "F", "S"};
  for (int c = 0; c < 3; ++c)
    for (int n = 0; n < 7; ++n) textAt(p, 5 + kBoxAcross * c + kDayAcross * n, 35, QString::fromLatin1(letters[n]));
  p.restore();
}

}  // namespace calendar
