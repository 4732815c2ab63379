/*
 * Checks the gui handle wrappers. On BRUSH and PEN, FROMHANDLE swaps in a shared handle: it drops
 * the object's own handle and lets go of a handle handed earlier without destroying the value. On
 * BITMAP, it checks loading with size, transparency and monochrome options, and cutting cells out
 * of a picture strip.
 */
#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include "gui/bitmap.h"
#include "gui/brush.h"
#include "gui/pen.h"

using namespace gui;

namespace {

// FROMHANDLE on a brush or pen that made its own handle, then twice with handed ones.
template <class Obj, class Value>
void checkFromHandle(const Value& own, const Value& first, const Value& second) {
  using H = std::shared_ptr<const Value>;
  Obj o(own);
  std::weak_ptr<const Value> ownHandle = o.HANDLE();
  H a = std::make_shared<const Value>(first), b = std::make_shared<const Value>(second);
  EXPECT_EQ(&o.FROMHANDLE(a), &o);
  EXPECT_TRUE(ownHandle.expired()) << "the object's own handle is lost, not freed";
  o.FROMHANDLE(b);
  EXPECT_EQ(o.HANDLE(), b);
  // A count of 1 means only the test still holds a: handing b released the object's share.
  EXPECT_EQ(a.use_count(), 1) << "the first handed handle is still remembered";
  { Obj other; other.FROMHANDLE(a); }
  EXPECT_EQ(*a, first) << "a handed handle must outlive the object it was handed to";
}

}  // namespace

TEST(GuiHandles, FromHandleReplacesTheHandleWithoutLeakingOrFreeingAnother) {
  checkFromHandle<BRUSH>(QBrush(Qt::red), QBrush(Qt::blue), QBrush(Qt::green));
  checkFromHandle<PEN>(QPen(Qt::red), QPen(Qt::blue, 3), QPen(Qt::green));
}

TEST(GuiHandles, BitmapLoadOptionsSizeAndStripPictures) {
  // A 3-cell strip of 4 x 2: grey ground, cell 1 red, cell 2 a blue pixel.
  QImage strip(12, 2, QImage::Format_RGB32);
  strip.fill(QColor(192, 192, 192));
  for (int y = 0; y < 2; ++y)
    for (int x = 4; x < 8; ++x) strip.setPixelColor(x, y, Qt::red);
  // Cell 2 covers x 8 to 11, so this pixel is at (1, 1) within that cell.
  strip.setPixelColor(9, 1, Qt::blue);

  const BITMAP plain(strip, LR_DEFAULTCOLOR);
  EXPECT_EQ(plain.SIZE(), QSize(12, 2));
  EXPECT_EQ(plain.HANDLE()->toImage().pixelColor(5, 1), QColor(Qt::red));
  // A zero side keeps the image's own length: 24 by 0 gives 24 by 2.
  EXPECT_EQ(BITMAP(strip, LR_DEFAULTCOLOR, 24, 0).SIZE(), QSize(24, 2));
  EXPECT_EQ(BITMAP(strip, LR_DEFAULTCOLOR, 0, 6).SIZE(), QSize(12, 6));
  EXPECT_EQ(BITMAP().SIZE(), QSize(0, 0));

  // The grey ground at (0, 0) comes out as the palette's Base colour, while the red cell stays.
  const QImage clear = BITMAP(strip, LR_LOADTRANSPARENT).HANDLE()->toImage();
  EXPECT_EQ(clear.pixelColor(0, 0), QApplication::palette().color(QPalette::Base));
  EXPECT_EQ(clear.pixelColor(5, 0), QColor(Qt::red));

  const QImage mono = BITMAP(strip, LR_MONOCHROME).HANDLE()->toImage().convertToFormat(QImage::Format_RGB32);
  for (int x = 0; x < mono.width(); ++x) {
    // Alpha is masked off, so each pixel must be pure black or pure white.
    const QRgb c = mono.pixel(x, 0) & 0xFFFFFF;
    EXPECT_TRUE(c == 0 || c == 0xFFFFFF) << x;
  }

  const QImage cell = plain.PICTURE(2, QSize(4, 2)).toImage();
  EXPECT_EQ(cell.size(), QSize(4, 2));
  EXPECT_EQ(cell.pixelColor(1, 1), QColor(Qt::blue));
  // Cell 3 would start at x 12, past the strip's width, so it gives a null picture, as does index
  // -1.
  EXPECT_TRUE(plain.PICTURE(3, QSize(4, 2)).isNull());
  EXPECT_TRUE(plain.PICTURE(-1, QSize(4, 2)).isNull());
  EXPECT_TRUE(BITMAP().PICTURE(0).isNull());
}
