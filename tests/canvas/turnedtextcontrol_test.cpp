/*
 * Checks how fields lay out and draw text on the canvas: conversion between bottom-left, y-up
 * canvas places and widget places, splitting memo text into lines, and the rotatable text field
 * DECONTROL with its font, turn, alignment, trimming, colour and border. It also covers the
 * TSCONTROL number sample and drawTurnedText for printing at a given resolution. The pictures are
 * read through helpers that count a pixel as ink when its grey is below 128 and group inked
 * columns or rows into runs, so lines can be told apart and measured against a line height.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "render/canvasframe.h"
#include "canvas/fonts.h"
#include "canvas/decontrol.h"
#include "canvas/tscontrol.h"
#include "render/turnedtext.h"

using layouts::FontSpec;

namespace {

// 20-pixel bold Arial in the given colour, height form.
FontSpec font20(const QByteArray& colour = "  0  0  0") {
  // The spec is a fixed-width byte string: face, 27 spaces of padding, then the colour as three
  // 3-character numbers, such as "255  0  0" for red.
  return FontSpec("20-2070000Arial" + QByteArray(27, ' ') + colour);
}

// Converted so pixel compares against qRgb values use one format.
QImage grab(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Pale backgrounds such as the yellow fill stay above the threshold and are not ink.
bool ink(QRgb p) { return qGray(p) < 128; }

// Columns (or rows) that hold ink, grouped into runs.
struct InkRun {
  int first, last;
};
// Each column (or row) with any ink joins the previous run if adjacent, or starts a new one: inked
// columns 3, 4, 5 and 9 give {3, 5} and {9, 9}.
QList<InkRun> inkRuns(const QImage& img, bool columns) {
  QList<InkRun> runs;
  const int n = columns ? img.width() : img.height();
  const int m = columns ? img.height() : img.width();
  for (int i = 0; i < n; ++i) {
    bool any = false;
    for (int j = 0; j < m && !any; ++j) any = ink(columns ? img.pixel(i, j) : img.pixel(j, i));
    if (!any) continue;
    if (!runs.isEmpty() && runs.last().last == i - 1)
      runs.last().last = i;
    else
      runs.append({i, i});
  }
  return runs;
}

QRect inkBox(const QImage& img) {
  // Stays empty when no pixel is ink.
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (ink(img.pixel(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

int lineHeight20() {
  // A 1 x 1 image as the paint device, so the font and its metrics use that image's resolution;
  // the height is the expected advance between lines.
  QImage probe(1, 1, QImage::Format_RGB32);
  return QFontMetrics(canvas::ROTFONT(font20(), 0, &probe).font, &probe).height();
}

}  // namespace

TEST(CanvasFrame, ConvertsBottomLeftYUpToWidgetPlaces) {
  const canvas::CanvasFrame frame(200);
  // With height 200 the widget top is 200 - y - h: 200 - 20 - 30 = 150; the point (5, 0) has no
  // height and maps to 200.
  EXPECT_EQ(frame.toWidget(10, 20, 50, 30), QRect(10, 150, 50, 30));
  EXPECT_EQ(frame.toCanvas(QRect(10, 150, 50, 30)), QRect(10, 20, 50, 30));
  EXPECT_EQ(frame.toWidget(QPoint(5, 0)), QPoint(5, 200));
  EXPECT_EQ(frame.toCanvas(frame.toWidget(QPoint(7, 33))), QPoint(7, 33));
  QWidget parent;
  QWidget child(&parent);
  // 200 - 148 - 52 = 0, so the child's top is the widget's top.
  frame.place(&child, 0, 148, 50, 52);  // the new field's place: top edge at the canvas top
  EXPECT_EQ(child.geometry(), QRect(0, 0, 50, 52));
}

TEST(MemoLines, SplitsAtLineEndsAndWrapsLongLines) {
  EXPECT_EQ(canvas::memoLines("one\r\ntwo"), (QStringList{"one", "two"}));
  // A trailing CRLF adds no empty line, and an empty text gives no lines.
  EXPECT_EQ(canvas::memoLines("one\r\n\r\nthree\r\n"), (QStringList{"one", "", "three"}));
  EXPECT_EQ(canvas::memoLines(""), QStringList());
  // Wrapping breaks after a space and keeps it on the first line; a word with no space is cut at
  // the width.
  EXPECT_EQ(canvas::memoLines("aaa bbb ccc", 8), (QStringList{"aaa bbb ", "ccc"}));
  EXPECT_EQ(canvas::memoLines("abcdefghij", 4), (QStringList{"abcd", "efgh", "ij"}));
  const QString longLine = QString(250, 'x') + " " + QString(10, 'y');
  // Without a width the 250-character run is not cut, and the break falls after its space.
  EXPECT_EQ(canvas::memoLines(longLine), (QStringList{QString(250, 'x') + " ", QString(10, 'y')}));
}

TEST(RotatableText, SetFontTakesDefaultsAndKnownRotationsOnly) {
  QWidget owner;
  canvas::DECONTROL d(&owner, 3301);
  EXPECT_EQ(d.id(), 3301);
  // A new field starts with rotation "C", disabled.
  EXPECT_EQ(d.CROT, "C");
  EXPECT_EQ(d.CFNT.bytes(), "10-1380000Arial" + QByteArray(27, ' ') + "000000000");
  EXPECT_EQ(d.toolTip(), "Rotatable text");
  EXPECT_FALSE(d.isEnabled());
  d.SETFONT(font20(), "R");
  EXPECT_EQ(d.CROT, "R");
  EXPECT_EQ(d.CFNT, font20());
  // An empty font falls back to emptyTextDefault, while an unknown or empty rotation leaves CROT
  // as it was.
  d.SETFONT(QString(), "X");
  EXPECT_EQ(d.CROT, "R");
  EXPECT_EQ(d.CFNT, FontSpec::emptyTextDefault());
  d.SETFONT(font20(), "");
  EXPECT_EQ(d.CROT, "R");
  d.SETFONT(font20(), "L");
  EXPECT_EQ(d.CROT, "L");
}

TEST(RotatableText, DrawsTwoTurnedLinesOneLineHeightApartOnPaleYellow) {
  const int lh = lineHeight20();
  QWidget owner;
  canvas::DECONTROL d(&owner, 3301);
  d.resize(80, 140);
  d.SETFONT(font20(), "R");
  d.CALIGN = "L";
  d.CTEXT = "RRRR\r\nRRRR";
  const QImage img = grab(d);
  // Both corners show the pale yellow fill.
  EXPECT_EQ(img.pixel(0, 0), qRgb(245, 249, 185));
  EXPECT_EQ(img.pixel(79, 139), qRgb(245, 249, 185));
  const QList<InkRun> cols = inkRuns(img, true);
  ASSERT_EQ(cols.size(), 2);
  // Glyph tops face the right edge; the second line lies one line height to the left.
  EXPECT_EQ(cols[1].last - cols[0].last, lh);
  EXPECT_LE(cols[1].last, 80 - 2);
  // Reading downward from 2 pixels below the top: the line runs along y.
  const QRect box = inkBox(img);
  EXPECT_GE(box.top(), 2);
  EXPECT_LE(box.top(), 6);
  // The ink is taller than one line's column run is wide, so the text runs down the field.
  EXPECT_GT(box.height(), cols[1].last - cols[1].first + 1);

  // Turned "L": reading upward, the second line to the right, ending 2 pixels above the bottom.
  d.SETFONT(font20(), "L");
  const QImage up = grab(d);
  const QList<InkRun> upCols = inkRuns(up, true);
  ASSERT_EQ(upCols.size(), 2);
  EXPECT_EQ(upCols[1].first - upCols[0].first, lh);
  EXPECT_GE(upCols[0].first, 2);
  const QRect upBox = inkBox(up);
  // The ink ends between 2 and 6 pixels above the last row, 139.
  EXPECT_LE(upBox.bottom(), 140 - 1 - 2);
  EXPECT_GE(upBox.bottom(), 140 - 1 - 6);
}

TEST(RotatableText, AlignmentMovesTheLineAlongTheReadingDirection) {
  QWidget owner;
  canvas::DECONTROL d(&owner, 3301);
  d.resize(40, 200);
  d.SETFONT(font20(), "R");
  d.CTEXT = "RR";
  d.CALIGN = "L";
  const QRect start = inkBox(grab(d));
  d.CALIGN = "R";
  const QRect end = inkBox(grab(d));
  d.CALIGN = "C";
  const QRect middle = inkBox(grab(d));
  EXPECT_LE(start.top(), 6);
  EXPECT_GE(end.bottom(), 200 - 1 - 6);
  EXPECT_LE(end.bottom(), 200 - 1 - 2);
  // Centred, the ink's middle lies within 3 pixels of 100, half the height.
  EXPECT_NEAR((middle.top() + middle.bottom()) / 2.0, 100, 3);
  // Alignment only moves the text; its ink box keeps its size.
  EXPECT_EQ(start.size(), end.size());
}

TEST(RotatableText, LinesAreDrawnTrimmedWithTheirColour) {
  QWidget owner;
  canvas::DECONTROL padded(&owner, 3301), plain(&owner, 3302);
  for (canvas::DECONTROL* d : {&padded, &plain}) {
    d->resize(60, 120);
    d->SETFONT(font20("255  0  0"), "R");
    d->CALIGN = "L";
  }
  padded.CTEXT = "  RR  ";
  plain.CTEXT = "RR";
  const QImage a = grab(padded);
  // Spaces around the line are trimmed before drawing, so both fields draw the same picture.
  EXPECT_EQ(a, grab(plain));
  const QRect box = inkBox(a);
  ASSERT_FALSE(box.isEmpty());
  bool reddish = false;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      const QRgb p = a.pixel(x, y);
      // A loose threshold, because glyph edges blend red into the background.
      if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60) reddish = true;
    }
  EXPECT_TRUE(reddish);
}

TEST(RotatableText, EmptyTextShowsOnlyTheBackground) {
  QWidget owner;
  canvas::DECONTROL d(&owner, 3301);
  d.resize(30, 30);
  d.SETFONT(font20(), "R");
  const QImage img = grab(d);
  EXPECT_TRUE(inkBox(img).isEmpty());
  EXPECT_EQ(img.pixel(15, 15), qRgb(245, 249, 185));
  // With the border style the field has a one-pixel frame around its fill.
  d.setBorder(true);
  const QImage framed = grab(d);
  EXPECT_EQ(framed.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(framed.pixel(29, 29), qRgb(0, 0, 0));
  EXPECT_EQ(framed.pixel(1, 1), qRgb(245, 249, 185));
  // With the border the client area loses one pixel on each side.
  EXPECT_EQ(d.clientRect(), QRect(1, 1, 28, 28));
}

TEST(NumberTwin, SampleFollowsTheNumbering) {
  QWidget owner;
  canvas::TSCONTROL s(&owner, 1);
  struct {
    bool alpha, row;
    const char* sample;
  } twin[] = {{false, false, "NUM"}, {true, false, "SEC"}, {true, true, "ROW"}, {false, true, "ROW"}};
  for (const auto& c : twin) {
    s.LALPHA = c.alpha;
    s.LROW = c.row;
    EXPECT_EQ(s.sample(), c.sample);
  }
}

TEST(NumberTwin, DrawsOnPalePink) {
  QWidget owner;
  canvas::TSCONTROL s(&owner, 1);
  s.resize(60, 30);
  s.LROW = true;
  const QImage img = grab(s);
  // The pale pink fill at the corner.
  EXPECT_EQ(img.pixel(0, 0), qRgb(248, 186, 186));
  EXPECT_FALSE(inkBox(img).isEmpty());
}

TEST(TurnedText, PrintInsetsTouchTheFieldEdges) {
  // The printed rendering starts a downward line exactly at the field's top edge.
  QImage img(60, 120, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    canvas::TurnedTextStyle style{font20(), QLatin1Char('R'), QLatin1Char('L')};
    // The field starts at y = 10 at 96 dpi; the ink must start within 3 pixels of that edge and
    // end no further right than column 57.
    canvas::drawTurnedText(p, QRect(0, 10, 60, 100), style, "R", canvas::TextInsets{3, 0, 0}, 96);
  }
  const QRect box = inkBox(img);
  ASSERT_FALSE(box.isEmpty());
  EXPECT_GE(box.top(), 10);
  EXPECT_LE(box.top(), 13);
  EXPECT_LE(box.right(), 60 - 3);
}

TEST(TurnedText, PointSizesKeepTheirPhysicalSizeAtAnyResolution) {
  // 10 points: 13 pixels at 96 dpi, 40 at 288 dpi; the line advance follows.
  const FontSpec tenPoints("!  10700" "00" "Arial" + QByteArray(27, ' ') + "  0  0  0");
  int advance[2] = {0, 0};
  const int dpis[2] = {96, 288};
  for (int k = 0; k < 2; ++k) {
    QImage img(400, 600, QImage::Format_RGB32);
    // Dots per meter is dots per inch over 0.0254, so the image reports the wanted resolution.
    img.setDotsPerMeterX(qRound(dpis[k] / 0.0254));
    img.setDotsPerMeterY(qRound(dpis[k] / 0.0254));
    img.fill(Qt::white);
    {
      QPainter p(&img);
      canvas::TurnedTextStyle style{tenPoints, QLatin1Char('L'), QLatin1Char('L')};
      canvas::drawTurnedText(p, img.rect(), style, "HH\r\nHH", canvas::TextInsets{3, 0, 0}, dpis[k]);
    }
    const QList<InkRun> cols = inkRuns(img, true);
    ASSERT_EQ(cols.size(), 2);
    // The advance is measured between the first inked columns of the two lines.
    advance[k] = cols[1].first - cols[0].first;
  }
  QFont f13("Arial"), f40("Arial");
  f13.setPixelSize(13);
  f40.setPixelSize(40);
  // Compared with pixel-size fonts of 13 and 40, the expected sizes at 96 and 288 dpi.
  EXPECT_EQ(advance[0], QFontMetrics(f13).height());
  EXPECT_EQ(advance[1], QFontMetrics(f40).height());
}

TEST(RotatableText, WithoutATurnTheLinesStandFromTheTopLeft) {
  QWidget owner;
  canvas::DECONTROL d(&owner, 3301);
  d.resize(100, 60);
  // Rotation "C" draws unturned.
  d.SETFONT(font20(), "C");
  d.CTEXT = "RR";
  const QRect box = inkBox(grab(d));
  ASSERT_FALSE(box.isEmpty());
  EXPECT_LE(box.left(), 4);
  EXPECT_LE(box.top(), QFontMetrics(d.font()).ascent());
  // Wider than tall: the unturned line runs across the field.
  EXPECT_GT(box.width(), box.height());
}
