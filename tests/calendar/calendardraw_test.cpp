#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <gtest/gtest.h>

#include "calendar/calendar1.h"
#include "render/canvasframe.h"
#include "draw/recording.h"
#include "layouts/descriptor.h"

using calendar::CALENDAR1;
using calendar::CalendarTarget;

namespace {

bool black(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 64; }

// TRUE when day cell j of month i carries a highlight box: its two columns left of the
// number are solid black over the 5 rows above the 2 at the bottom of its text cell, and
// most of the box's width is dark in those rows (digits are white on it). The client area's
// top-left is at `origin`; boxes are 88 x 70 pixels apart, cells 12 x 9.
bool boxAt(const QImage& img, QPoint origin, int i, int j) {
  const int x = origin.x() + 88 * (i % 3) + 3 + 12 * (j % 7);
  const int bottom = origin.y() + 33 + 70 * (i / 3) + 28 + 9 * (j / 7);
  int dark = 0, all = 0;
  for (int y = bottom - 7; y <= bottom - 3; ++y) {
    if (!black(img, x - 2, y) || !black(img, x - 1, y)) return false;
    for (int px = x - 2; px <= x + 10; ++px, ++all) dark += black(img, px, y);
  }
  return dark > all * 0.45;
}

// The cells that carry a highlight box, as (month, cell) pairs.
QList<QPoint> boxes(const QImage& img, QPoint origin) {
  QList<QPoint> found;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 42; ++j)
      if (boxAt(img, origin, i, j)) found.append(QPoint(i, j));
  return found;
}

// A calendar of a layout slot starting January 2024, 266 x 315, on a 600 x 500 canvas.
struct Slot {
  canvas::CanvasFrame frame{500};
  QWidget canvasWidget;
  layouts::Descriptor d = layouts::Descriptor::newCalendar(20, 100, 2024);
  Slot() { canvasWidget.resize(600, 500); }
};

QImage recorded(CALENDAR1& cal, const QRect& window) {
  draw::Recording rec(QSize(600, 500));
  {
    QPainter p(&rec);
    cal.draw(p, window);
  }
  QImage img(600, 500, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  rec.play(p, QRectF(0, 0, 600, 500));
  return img;
}

}  // namespace

TEST(CalendarDrawing, WindowShowsTitleRuleBodyAndOneHighlightBox) {
  Slot s;
  CALENDAR1 cal(&s.canvasWidget, s.frame, s.d, "12/25/2024\r\n");
  ASSERT_EQ(cal.size(), QSize(266, 315));
  QImage img(cal.size(), QImage::Format_RGB32);
  img.fill(Qt::gray);
  cal.render(&img);

  // The one-pixel border, and inside it the client area from (1, 1).
  for (int y = 0; y < 315; ++y) EXPECT_TRUE(black(img, 0, y) && black(img, 265, y)) << y;
  // The title rule: three rows, across the picture's width.
  for (int x = 2; x <= 264; ++x) {
    EXPECT_TRUE(black(img, x, 4) && black(img, x, 5) && black(img, x, 6)) << x;
  }
  for (int x = 2; x <= 60; ++x) EXPECT_FALSE(black(img, x, 3) || black(img, x, 7)) << x;
  // The body's outline: its top edge, its left and right edges down to the clipped bottom,
  // white just inside them apart from the rules across.
  for (int x = 1; x <= 264; ++x) EXPECT_TRUE(black(img, x, 23)) << x;
  for (int y = 23; y <= 313; ++y) {
    EXPECT_TRUE(black(img, 1, y) && black(img, 264, y)) << y;
    if (y > 23 && y != 36 && y != 106 && y != 176 && y != 246) {
      EXPECT_FALSE(black(img, 2, y)) << y;
    }
  }
  // Exactly one highlight box: December's 25th, a Wednesday in the fourth week.
  EXPECT_EQ(boxes(img, QPoint(1, 1)), QList<QPoint>({QPoint(11, 24)}));
}

TEST(CalendarDrawing, RecordingShowsTheBoxAlsoForAHiddenCalendarNeverPainted) {
  Slot s;
  CALENDAR1 cal(&s.canvasWidget, s.frame, s.d, "");
  ASSERT_TRUE(cal.isHidden());
  const QRect window = cal.geometry();
  EXPECT_EQ(window, QRect(20, 500 - 100 - 315, 266, 315));
  // Dates set after the last computation, and the calendar never painted since.
  cal.SETHDATES("12/25/2024\r\n06/05/2025\r\n");
  const QImage img = recorded(cal, window);
  const QPoint client = window.topLeft() + QPoint(1, 1);
  EXPECT_EQ(boxes(img, client), QList<QPoint>({QPoint(11, 24)}));
  // The picture stands where the window stands: title rule and body's top-left corner.
  EXPECT_TRUE(black(img, client.x() + 10, client.y() + 4));
  EXPECT_TRUE(black(img, client.x(), client.y() + 22));
  EXPECT_FALSE(black(img, client.x() - 2, client.y() + 22));

  // A start month moved from outside takes effect at the next drawing as well.
  cal.NSTARTMO(7);
  EXPECT_EQ(boxes(recorded(cal, window), client), QList<QPoint>({QPoint(5, 24), QPoint(11, 4)}));
}

TEST(CalendarDrawing, PrintSetsLargerFontsAndCentresMonthNamesByTheirOwnFont) {
  Slot s;
  CALENDAR1 cal(&s.canvasWidget, s.frame, s.d, "");
  const QRect window(30, 40, 300, 315);  // wider than the picture: the title moves, the grid does not
  auto record = [&](CalendarTarget target) {
    auto rec = std::make_unique<draw::Recording>(QSize(600, 500));
    QPainter p(rec.get());
    cal.draw(p, window, target);
    return rec;
  };
  const QStringList months = [] {
    QStringList names;
    for (int m = 1; m <= 12; ++m) names << QLocale(QLocale::English).standaloneMonthName(m);
    return names;
  }();

  struct Sizes {
    CalendarTarget target;
    double title, month, day, weekday;
  } rows[] = {{CalendarTarget::Screen, 13, 9, 8, 8}, {CalendarTarget::Print, 16, 11, 9, 8}};
  for (const Sizes& row : rows) {
    const auto rec = record(row.target);
    int names = 0;
    for (const auto& op : rec->operations()) {
      if (op.kind != draw::Recording::Kind::Text) continue;
      const QFontMetricsF fm(op.font);
      const double centre = op.transform.map(op.origin).x() + fm.horizontalAdvance(op.text) / 2;
      if (op.text == "2024") {
        EXPECT_EQ(op.pixelSize, row.title);
        EXPECT_TRUE(op.font.bold());
        EXPECT_NEAR(centre, 31 + 298 / 2, 1.0);
      } else if (const int m = months.indexOf(op.text); m >= 0) {
        ++names;
        EXPECT_EQ(op.pixelSize, row.month) << op.text.toStdString();
        EXPECT_NEAR(centre, 31 + 88 * (m % 3) + 44, 1.0) << op.text.toStdString();
      } else if (op.text == " 9") {
        EXPECT_EQ(op.pixelSize, row.day);
        EXPECT_EQ(op.font.family().contains("Narrow"), row.target == CalendarTarget::Screen);
      } else if (op.text == "W") {
        EXPECT_EQ(op.pixelSize, row.weekday);
        EXPECT_TRUE(op.font.family().contains("Narrow"));
      }
    }
    EXPECT_EQ(names, 12);
  }
}

// The picture is drawn in the canvas's pixels on every device: a painter on a device of twice a
// display's resolution gets the same lettering against the same grid, not letters twice as
// tall in cells of the same size.
TEST(CalendarDrawing, TheLetteringKeepsItsSizeAgainstTheGridOnADeviceOfAnotherResolution) {
  Slot s;
  CALENDAR1 cal(&s.canvasWidget, s.frame, s.d, "12/25/2024\r\n");
  const auto drawnAt = [&](double dpi) {
    QImage img(300, 340, QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    cal.draw(p, QRect(0, 0, 266, 315));
    return img;
  };
  const QImage display = drawnAt(96), fine = drawnAt(192);
  EXPECT_EQ(boxes(fine, QPoint(1, 1)), QList<QPoint>({QPoint(11, 24)}));
  EXPECT_TRUE(display == fine);
}
