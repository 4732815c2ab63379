/*
 * Tests the picture drawing helpers: key-colour masks, palette size by bit depth, stretched copies
 * from files and held pictures (plain, see-through, ANDed and turned), proportional zoom sizes,
 * and the ISCONTROL and ICONTROL picture controls. The fixture points the data folder at a
 * temporary directory and, after each test, checks that imagelib holds no more pictures than
 * before it. The last test records drawing into a QPicture and requires the replay to match
 * drawing directly.
 */
#include <QDir>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "canvas/tcontrol.h"
#include "canvas/icontrol.h"
#include "canvas/iscontrol.h"
#include "render/picturepaint.h"
#include "canvas/imagezoom.h"
#include "files/datafolder.h"
#include "imaging/acontrol.h"

using namespace canvas;

namespace {

constexpr QRgb kKey = qRgb(220, 196, 223);
// Differs from the key in the blue channel only, so it must be drawn rather than treated as
// see-through.
constexpr QRgb kNearKey = qRgb(220, 196, 222);

QImage solid(int w, int h, QRgb c) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(c);
  return img;
}

class ImageDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    files::setDataFolder(dir.path());
    before = imagelib::liveCount();
  }
  void TearDown() override { EXPECT_EQ(imagelib::liveCount(), before) << "a picture was not freed"; }
  QString picture(const QString& name, const QImage& img) {
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(img.save(path, "BMP"));
    return path;
  }
  QTemporaryDir dir;
  int before = 0;
};

// MASKCOPY writes 255 to the three colour bytes of each pixel that matches the key exactly, 0
// otherwise, and copies the fourth byte. TRANCOPY then zeroes the colour bytes wherever the mask
// is 255 and leaves other pixels as they were.
TEST(MaskCopy, KeyColourOnlyExactlyAndAlphaKept) {
  // blue, green, red, alpha per pixel
  const uchar bits[] = {223, 196, 220, 7,   222, 196, 220, 9,   0, 0, 0, 1,   223, 196, 221, 0};
  uchar mask[sizeof bits];
  // Both helpers return their destination pointer.
  EXPECT_EQ(MASKCOPY(mask, bits, sizeof bits), mask);
  const uchar wantMask[] = {255, 255, 255, 7,   0, 0, 0, 9,   0, 0, 0, 1,   0, 0, 0, 0};
  EXPECT_EQ(0, memcmp(mask, wantMask, sizeof mask));

  uchar changed[sizeof bits];
  memcpy(changed, bits, sizeof bits);
  EXPECT_EQ(TRANCOPY(changed, mask, sizeof changed), changed);
  const uchar wantBits[] = {0, 0, 0, 7,   222, 196, 220, 9,   0, 0, 0, 1,   223, 196, 221, 0};
  EXPECT_EQ(0, memcmp(changed, wantBits, sizeof changed));
}

TEST(PaletteSize, ByBitDepthOnly) {
  struct Case { quint16 bits; quint32 clrUsed; int want; };
  // The size is 4 bytes × 2^bits up to 8 bits and 0 above that; a colours-used count of 3 does not
  // change the 8-bit result.
  for (const Case c : {Case{1, 0, 8}, Case{4, 0, 64}, Case{8, 0, 1024}, Case{8, 3, 1024}, Case{24, 0, 0}, Case{32, 0, 0}}) {
    // Offsets 14 and 32 of a 40-byte bitmap info header hold the bit count and the colours-used
    // count.
    uchar header[40] = {40};
    header[14] = uchar(c.bits);
    header[32] = uchar(c.clrUsed);
    EXPECT_EQ(WCPALETTESIZE_(header), c.want) << c.bits;
  }
}

TEST_F(ImageDrawTest, KeyedPictureLeavesDestinationUnderKeyPixelsOnly) {
  const QString allKey = picture("allkey.bmp", solid(4, 4, kKey));
  const QString nearKey = picture("nearkey.bmp", solid(4, 4, kNearKey));
  QImage half = solid(4, 4, kKey);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) half.setPixel(x, y, qRgb(200, 10, 10));
  const QString halfKey = picture("half.bmp", half);

  QImage dest = solid(40, 40, qRgb(10, 120, 240));
  {
    QPainter p(&dest);
    // The last argument is the turn in degrees; 0 draws the picture as it is.
    EXPECT_TRUE(STRETCHDIBT(p, 0, 0, 20, 20, allKey, 0));
    // The near-key picture is drawn in full by STRETCHDIBTC as well.
    EXPECT_TRUE(STRETCHDIBTC(p, 20, 0, 20, 20, nearKey, 0));
    EXPECT_TRUE(STRETCHDIBT(p, 0, 20, 20, 20, halfKey, 0));
    // A negative height mirrors top and bottom.
    EXPECT_TRUE(STRETCHDIBT(p, 20, 40, 20, -20, halfKey, 0));
  }
  EXPECT_EQ(dest.pixel(5, 5), qRgb(10, 120, 240));   // all key: unchanged
  EXPECT_EQ(dest.pixel(19, 19), qRgb(10, 120, 240));
  EXPECT_EQ(dest.pixel(25, 5), kNearKey);            // one unit off the key: drawn
  EXPECT_EQ(dest.pixel(5, 22), qRgb(200, 10, 10));   // upper half drawn
  EXPECT_EQ(dest.pixel(5, 37), qRgb(10, 120, 240));  // lower half see-through
  EXPECT_EQ(dest.pixel(25, 22), qRgb(10, 120, 240)); // mirrored: key half on top
  EXPECT_EQ(dest.pixel(25, 37), qRgb(200, 10, 10));
}

TEST_F(ImageDrawTest, AndWithThePictureFileCombinesWithTheDestination) {
  const QString white = picture("white.bmp", solid(3, 3, qRgb(255, 255, 255)));
  const QString black = picture("black.bmp", solid(3, 3, qRgb(0, 0, 0)));
  const QString mixed = picture("mixed.bmp", solid(3, 3, qRgb(0x3C, 0xFF, 0x00)));
  QImage dest = solid(30, 10, qRgb(0xF0, 0x0F, 0xFF));
  {
    QPainter p(&dest);
    // STRETCHDIBA ANDs each picture pixel with the destination: white leaves it, black clears it.
    EXPECT_TRUE(STRETCHDIBA(p, 0, 0, 10, 10, white, 0));
    EXPECT_TRUE(STRETCHDIBA(p, 10, 0, 10, 10, black, 0));
    EXPECT_TRUE(STRETCHDIBA(p, 20, 0, 10, 10, mixed, 0));
    // A missing file, a folder or a zero width each return false and draw nothing.
    EXPECT_FALSE(STRETCHDIBA(p, 0, 0, 10, 10, dir.filePath("missing.bmp"), 0));
    EXPECT_FALSE(STRETCHDIBT(p, 0, 0, 10, 10, dir.path(), 0));  // a folder is no picture file
    EXPECT_FALSE(STRETCHDIBA(p, 0, 0, 0, 10, white, 0));        // nothing drawn
  }
  EXPECT_EQ(dest.pixel(4, 4), qRgb(0xF0, 0x0F, 0xFF));
  EXPECT_EQ(dest.pixel(14, 4), qRgb(0, 0, 0));
  // ANDing (0xF0, 0x0F, 0xFF) with (0x3C, 0xFF, 0x00) gives (0x30, 0x0F, 0x00).
  EXPECT_EQ(dest.pixel(24, 4), qRgb(0x30, 0x0F, 0x00));
}

TEST_F(ImageDrawTest, PictureIsTurnedClockwiseBeforeItIsStretched) {
  QImage src = solid(2, 1, qRgb(255, 0, 0));
  src.setPixel(1, 0, qRgb(0, 0, 255));
  const QString file = picture("Turn.BMP", src);
  QImage dest = solid(10, 20, qRgb(255, 255, 255));
  {
    QPainter p(&dest);
    // The name is found ignoring letter case and counted from the data folder.
    EXPECT_TRUE(STRETCHDIBA(p, 0, 0, 10, 20, "turn.bmp", 90));
  }
  // The 2 × 1 red-blue picture becomes 1 × 2 after the clockwise turn, then is stretched to 10 ×
  // 20: red above, blue below.
  EXPECT_EQ(dest.pixel(5, 3), qRgb(255, 0, 0));   // left end now on top
  EXPECT_EQ(dest.pixel(5, 16), qRgb(0, 0, 255));
}

TEST_F(ImageDrawTest, PlainCopiesFromFileAndFromAHeldPicture) {
  const QString file = picture("plain.bmp", solid(2, 2, kKey));
  // The fourth byte of a 32-bit pixel plays no part in a plain copy.
  QImage clear(2, 2, QImage::Format_ARGB32);
  // Alpha 0 throughout, yet the copy must still show (1, 2, 3).
  clear.fill(qRgba(1, 2, 3, 0));
  const imagelib::Handle held = imagelib::createFromImage(clear);
  ASSERT_EQ(imagelib::bitCount(held), 32);
  QImage dest = solid(20, 10, qRgb(255, 255, 255));
  {
    QPainter p(&dest);
    EXPECT_TRUE(STRETCHDIB(p, 0, 0, 10, 10, file));
    EXPECT_TRUE(STRETCHDIBPTR(p, 10, 0, 10, 10, held));
    // A null handle draws nothing and returns false.
    EXPECT_FALSE(STRETCHDIBPTR(p, 10, 0, 10, 10, 0));
  }
  EXPECT_EQ(dest.pixel(5, 5), kKey);  // no transparency here
  EXPECT_EQ(dest.pixel(15, 5), qRgb(1, 2, 3));
  // STRETCHDIBPTR does not free the handle; the caller deletes it, or TearDown reports it.
  EXPECT_TRUE(imagelib::isValid(held));  // stays with the caller
  imagelib::deleteImage(held);
}

TEST(ZoomSize, FittedPictureKeepsProportionsAndNeverExceedsItsBox) {
  struct Case { QSize object, picture, want; };
  // The box is the object less 2 for the border. Worked case: 103 × 53 gives a 101 × 51 box; 300 ×
  // 150 scaled by 101/300 becomes 101 × 50.5, kept as 101 × 50. A side that would round to 0 is
  // kept at 1, as in 1000 × 10 into 48 × 298 giving 48 × 1.
  const Case cases[] = {
      {{202, 102}, {400, 100}, {200, 50}},   // width binds
      {{102, 202}, {100, 400}, {50, 200}},   // height binds
      {{102, 52}, {200, 100}, {100, 50}},    // equal ratios: exactly the box
      {{103, 53}, {300, 150}, {101, 50}},
      {{300, 300}, {100, 50}, {100, 50}},    // larger both ways: own size
      {{102, 300}, {100, 50}, {100, 50}},    // one side exactly fits
      {{202, 102}, {0, 0}, {0, 0}},          // no picture
      {{2, 2}, {10, 10}, {0, 0}},            // no box inside the border
      // Extreme proportions keep at least one pixel across instead of vanishing.
      {{50, 300}, {1000, 10}, {48, 1}},
      {{300, 50}, {10, 1000}, {1, 48}},
      {{3, 3}, {32767, 1}, {1, 1}},
      {{1002, 1002}, {1, 32767}, {1, 1000}},
  };
  for (const Case& c : cases) {
    const QSize got = zoomSize(c.object, c.picture);
    EXPECT_EQ(got, c.want) << c.object.width() << "x" << c.object.height() << " " << c.picture.width() << "x"
                           << c.picture.height();
    // However it is scaled, the result never exceeds the box.
    EXPECT_LE(got.width(), std::max(0, c.object.width() - 2));
    EXPECT_LE(got.height(), std::max(0, c.object.height() - 2));
  }
}

TEST_F(ImageDrawTest, ZoomOfPictureObjectsAndOfOthers) {
  const QString wide = picture("wide.bmp", solid(400, 100, qRgb(9, 9, 9)));
  QWidget canvasWidget;
  imaging::ACONTROL image(&canvasWidget, 4101, QRect(0, 0, 202, 102), imaging::WS_CHILD | imaging::WS_BORDER);
  ASSERT_TRUE(image.FILENAME(wide));
  EXPECT_EQ(GETZOOMWIDTH(&image), 200);
  EXPECT_EQ(GETZOOMHEIGHT(&image), 50);

  TCONTROL frame(&canvasWidget, nullptr, 4701, QRect(0, 0, 202, 102));
  EXPECT_EQ(GETZOOMWIDTH(&frame), 0);  // no picture held yet
  frame.FILENAME(wide);
  EXPECT_EQ(GETZOOMWIDTH(&frame), 200);
  EXPECT_EQ(GETZOOMHEIGHT(&frame), 50);

  QWidget text(&canvasWidget);
  // A widget that holds no picture, or a null pointer, gives 100 for either zoom.
  EXPECT_EQ(GETZOOMWIDTH(&text), 100);
  EXPECT_EQ(GETZOOMHEIGHT(nullptr), 100);
}

TEST_F(ImageDrawTest, ProportionalAndStretchedPictureControls) {
  QImage src = solid(200, 100, qRgb(0, 200, 0));
  const imagelib::Handle held = imagelib::createFromImage(src);
  QWidget owner;
  owner.resize(300, 300);
  owner.setAutoFillBackground(true);
  QPalette pal = owner.palette();
  pal.setColor(QPalette::Window, Qt::white);
  owner.setPalette(pal);
  ISCONTROL scaled(&owner, 1, QRect(0, 0, 102, 52), imaging::WS_CHILD | imaging::WS_BORDER);
  // With WS_BORDER the client area starts 2 pixels in on each axis.
  EXPECT_EQ(scaled.CX(), 2);
  EXPECT_EQ(scaled.CY(), 2);
  // No picture yet, so there is nothing to draw.
  EXPECT_TRUE(scaled.drawSize().isEmpty());
  scaled.PBITMAP(held);
  EXPECT_EQ(scaled.drawSize(), QSize(100, 50));
  // Without a border the stretched control fills all 60 × 30: pixel (59, 129) is green, (61, 129)
  // is outside it.
  ICONTROL stretched(&owner, 2, QRect(0, 100, 60, 30), imaging::WS_CHILD, held);
  owner.show();
  const QImage shot = owner.grab().toImage();
  EXPECT_EQ(shot.pixel(50, 25), qRgb(0, 200, 0));
  EXPECT_EQ(shot.pixel(0, 100), qRgb(0, 200, 0));
  EXPECT_EQ(shot.pixel(59, 129), qRgb(0, 200, 0));
  EXPECT_EQ(shot.pixel(61, 129), qRgb(255, 255, 255));
  owner.close();
  imagelib::deleteImage(held);
}

TEST_F(ImageDrawTest, RecordingReplaysTheSamePixels) {
  QImage framePic = solid(10, 10, qRgb(150, 0, 0));
  for (int y = 3; y < 7; ++y)
    for (int x = 3; x < 7; ++x) framePic.setPixel(x, y, kKey);
  const QString frame = picture("f.bmp", framePic);
  const QString mixed = picture("m.bmp", solid(4, 4, qRgb(0x3C, 0xFF, 0x00)));
  // Mixes an ANDed copy with a turned see-through frame, so the recording must carry both.
  auto draw = [&](QPainter& dc) {
    STRETCHDIBA(dc, 0, 0, 40, 40, mixed, 0);
    STRETCHDIBT(dc, 5, 5, 30, 30, frame, 90);
  };
  QImage direct = solid(40, 40, qRgb(0xF0, 0x0F, 0xFF));
  {
    QPainter p(&direct);
    draw(p);
  }
  QPicture recording;
  {
    QPainter p(&recording);
    draw(p);
  }
  QImage replayed = solid(40, 40, qRgb(0xF0, 0x0F, 0xFF));
  {
    QPainter p(&replayed);
    p.drawPicture(0, 0, recording);
  }
  EXPECT_EQ(direct.pixel(20, 20), qRgb(0x30, 0x0F, 0x00));
  EXPECT_EQ(direct.pixel(6, 6), qRgb(150, 0, 0));
  // The replay must match direct drawing pixel for pixel.
  EXPECT_EQ(replayed, direct);
}

}  // namespace
