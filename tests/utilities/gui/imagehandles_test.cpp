#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>

#include "utilities/gui/dibdraw.h"
#include "utilities/gui/zelbitmap.h"
#include "utilities/gui/zeldib.h"
#include "utilities/gui/zeldibobject.h"
#include "utilities/gui/zelicon.h"
#include "utilities/gui/zelvobitmap.h"
#include "utilities/gui/zelvoicon.h"
#include "utilities/value.h"

using namespace utilities;

namespace {

// An 8-bit packed DIB: `width` x `height` pixels (negative height: top-down), pixel
// value = the row number as stored, `used` colours (0: the full 256-entry table).
twain::HGLOBAL makeDib8(int width, int height, quint32 used) {
  const int rows = qAbs(height);
  const int stride = (width + 3) & ~3;
  const int entries = used ? int(used) : 256;
  const qsizetype size = 40 + entries * 4 + stride * rows;
  twain::HGLOBAL h = twain::GlobalAlloc(size_t(size));
  auto* p = static_cast<uchar*>(twain::GlobalLock(h));
  qToLittleEndian<quint32>(40, p);
  qToLittleEndian<qint32>(width, p + 4);
  qToLittleEndian<qint32>(height, p + 8);
  qToLittleEndian<quint16>(1, p + 12);
  qToLittleEndian<quint16>(8, p + 14);
  qToLittleEndian<quint32>(used, p + 32);
  for (int k = 0; k < entries; ++k) {  // colour k: red k*10, green 255 - k, blue 7
    p[40 + 4 * k] = 7;
    p[40 + 4 * k + 1] = uchar(255 - k);
    p[40 + 4 * k + 2] = uchar(k * 10);
  }
  uchar* bits = p + 40 + entries * 4;
  for (int r = 0; r < rows; ++r) memset(bits + r * stride, r, size_t(width));
  twain::GlobalUnlock(h);
  return h;
}

QColor colourOf(int k) { return QColor(k * 10, 255 - k, 7); }

}  // namespace

TEST(ZelImage, SetHandleReleasesTheOldHandleButNeverTheOneItKeeps) {
  const int before = imagelib::liveCount();
  {
    ZELBITMAP bitmap(imagelib::create(5, 3, 24));
    const quintptr first = bitmap.HANDLE();
    bitmap.SETHANDLE(first);  // the same handle: nothing released
    EXPECT_TRUE(imagelib::isValid(imagelib::Handle(first)));
    bitmap.SETHANDLE(0);
    EXPECT_EQ(bitmap.HANDLE(), first);
    bitmap.SETHANDLE(imagelib::create(7, 2, 24));
    EXPECT_FALSE(imagelib::isValid(imagelib::Handle(first)));
    EXPECT_EQ(bitmap.SIZE(), QSize(7, 2));
    bitmap.DESTROY();
    bitmap.DESTROY();
    EXPECT_EQ(bitmap.SIZE(), QSize(0, 0));
    ZELBITMAP kept(imagelib::create(1, 1, 24));
  }
  EXPECT_EQ(imagelib::liveCount(), before);  // released on destruction too
}

namespace {

// SETHANDLE on an object holding `a`: null and the held handle change nothing; `b`
// takes the place of `a`, which is freed with nobody else holding it.
template <class Obj, class H>
void checkVoSetHandle(H a, H b) {
  Obj o(a);
  std::weak_ptr held = a;
  a.reset();
  EXPECT_EQ(&o.SETHANDLE(nullptr), &o);
  EXPECT_EQ(o.HANDLE(), held.lock());
  o.SETHANDLE(o.HANDLE());
  ASSERT_FALSE(held.expired()) << "the handle it keeps was released";
  EXPECT_EQ(o.HANDLE(), held.lock());
  o.SETHANDLE(b);
  EXPECT_TRUE(held.expired()) << "the replaced handle was not released";
  EXPECT_EQ(o.HANDLE(), b);
}

}  // namespace

TEST(ZelImage, ReplaceableBitmapAndIconSwapTheirHandles) {
  checkVoSetHandle<ZELVOBITMAP>(std::make_shared<QPixmap>(4, 4), std::make_shared<QPixmap>(8, 2));
  checkVoSetHandle<ZELVOICON>(std::make_shared<QIcon>(QPixmap(16, 16)), std::make_shared<QIcon>(QPixmap(32, 32)));
  ZELVOBITMAP empty;
  empty.SETHANDLE(std::make_shared<QPixmap>(3, 5));
  EXPECT_EQ(empty.SIZE(), QSize(3, 5));
}

TEST(ZelImage, DibSizeReadsTheSignedHeaderAndTheBlockIsFreedWithTheObject) {
  const long before = twain::globalBlocksInUse();
  {
    ZELDIB dib(makeDib8(100, -50, 2));
    EXPECT_EQ(dib.SIZE(), QSize(100, -50));
    ZELIMAGE plain(42);
    EXPECT_EQ(plain.SIZE(), QSize(0, 0));
  }
  EXPECT_EQ(twain::globalBlocksInUse(), before);
  QPixmap pm(32, 32);
  pm.fill(Qt::red);
  ZELICON icon(new QIcon(pm));
  EXPECT_EQ(icon.SIZE(), QSize(32, 32));
}

TEST(DibDraw, PaletteHasOneEntryPerColourOfTheTable) {
  ZELDIB full(makeDib8(2, 2, 0)), twenty(makeDib8(2, 2, 20));
  const QList<QRgb> p256 = DIBCREATEPALETTE(full.block());
  const QList<QRgb> p20 = DIBCREATEPALETTE(twenty.block());
  EXPECT_EQ(p256.size(), 256);
  ASSERT_EQ(p20.size(), 20);
  for (int k : {0, 7, 19}) EXPECT_EQ(QColor(p20[k]), colourOf(k)) << k;
  EXPECT_TRUE(DIBCREATEPALETTE(nullptr).isEmpty());
}

TEST(DibDraw, StretchedNaturalAndTopDownDrawingsPutTheRightPixels) {
  // Bottom-up 2 x 2: stored row 0 is the bottom row.
  ZELDIBOBJECT stretched(QPoint(1, 1), QSize(4, 4), std::make_unique<ZELDIB>(makeDib8(2, 2, 4)));
  QImage out(6, 6, QImage::Format_RGB32);
  out.fill(Qt::white);
  {
    QPainter p(&out);
    stretched.DRAW(p);
  }
  EXPECT_EQ(out.pixelColor(0, 0), QColor(Qt::white));
  EXPECT_EQ(out.pixelColor(1, 1), colourOf(1));  // top half: stored row 1
  EXPECT_EQ(out.pixelColor(4, 2), colourOf(1));
  EXPECT_EQ(out.pixelColor(1, 3), colourOf(0));  // bottom half: stored row 0
  EXPECT_EQ(out.pixelColor(4, 4), colourOf(0));
  EXPECT_EQ(out.pixelColor(5, 5), QColor(Qt::white));

  // Top-down, natural size: stored row 0 is the top row, and the picture is upright.
  ZELDIBOBJECT topDown(QPoint(0, 0), QSize(0, 0), std::make_unique<ZELDIB>(makeDib8(3, -2, 4)));
  QImage natural(4, 4, QImage::Format_RGB32);
  natural.fill(Qt::white);
  {
    QPainter p(&natural);
    topDown.DRAW(p);
  }
  EXPECT_EQ(natural.pixelColor(0, 0), colourOf(0));
  EXPECT_EQ(natural.pixelColor(2, 1), colourOf(1));
  EXPECT_EQ(natural.pixelColor(3, 0), QColor(Qt::white));
  EXPECT_EQ(natural.pixelColor(0, 2), QColor(Qt::white));

  // Without a size the object takes the DIB's own.
  ZELDIBOBJECT own(QPoint(0, 0), std::nullopt, std::make_unique<ZELDIB>(makeDib8(3, 2, 4)));
  EXPECT_EQ(own.SIZE(), QSize(3, 2));
}

TEST(DibDraw, DestroyFreesTheDibAndBadInputIsRefused) {
  const long before = twain::globalBlocksInUse();
  ZELDIBOBJECT object(QPoint(0, 0), std::nullopt, std::make_unique<ZELDIB>(makeDib8(2, 2, 2)));
  EXPECT_EQ(twain::globalBlocksInUse(), before + 1);
  object.DESTROY();
  EXPECT_EQ(twain::globalBlocksInUse(), before);
  QImage out(2, 2, QImage::Format_RGB32);
  QPainter p(&out);
  object.DRAW(p);  // nothing left to draw
  EXPECT_FALSE(DIBDRAW(p, nullptr, 0, 0, nullptr, 0, 0));
  ZELDIB dib(makeDib8(2, 2, 2));
  EXPECT_THROW(DIBDRAW(p, dib.block(), 0, 0, nullptr, 0x80000000u, 1), NumericOverflow);
  EXPECT_THROW(PTRADD(reinterpret_cast<const uchar*>(quintptr(-8)), 16), NumericOverflow);
}
