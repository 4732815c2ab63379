/*
 * Tests the imagelib handle API. Each test builds picture bytes (by hand with the fixtures, with
 * Qt's encoders, or with a Python script), loads them into a handle through createFromFile,
 * createFromMemory, createFromPackedDib or createFromImage, and checks the size, depth, pixels,
 * packed DIB view, edits, drawing, encoding and EXIF reading. The ImageLibTest fixture records
 * liveCount() before each test and expects the same count afterwards, so every handle a test makes
 * must be freed; Owned does this at scope end. Damaged or oversized input is expected to give
 * handle 0. lastLoadError() is expected to explain only a refusal on size.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include "imagelib/dibheader.h"
#include "imagelib/imagelib.h"
#include "imagelib/pcx.h"
#include "platform/imagelib/imagefixtures.h"
#include "support/testutil.h"

using namespace imagelib;

namespace {

// Builds n colours from the index with fixed multipliers, so the same n always yields the same
// list and an expectation can rebuild it. For example, index 1 is (37, 244, 73).
QList<QRgb> palette(int n) {
  QList<QRgb> p;
  for (int i = 0; i < n; ++i) p << qRgb((i * 37) % 256, 255 - (i * 11) % 256, (i * 73) % 256);
  return p;
}

// Frees a handle at the end of a test.
struct Owned {
  // 0 is the handle of no picture. The destructor also calls deleteImage on 0, which
  // NoImageAndFreedHandlesAreTolerated expects to be harmless.
  Handle h = 0;
  explicit Owned(Handle handle) : h(handle) {}
  ~Owned() { deleteImage(h); }
  // The implicit conversion lets an Owned be passed directly to any library function that takes a
  // Handle.
  operator Handle() const { return h; }
};

// Encodes into a memory buffer with Qt's writer for the named format, so loaders are also checked
// against files from a writer other than the fixtures.
QByteArray encodeWithQt(const QImage& img, const char* format) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, format);
  return out;
}

// Reads a little-endian field at a byte offset of the packed view. In the 40-byte header, offset 0
// holds the header size and offset 14 the bit count.
quint32 field32(const uchar* p, int at) { return qFromLittleEndian<quint32>(p + at); }
quint16 field16(const uchar* p, int at) { return qFromLittleEndian<quint16>(p + at); }

// tolerance is the largest per-channel difference that near() accepts. Only the lossy JPEG case
// uses a non-zero value.
struct FormatCase {
  const char* name;
  QByteArray bytes;
  int width, height, bits;
  std::function<QRgb(int, int)> expected;
  int tolerance;  // 0: exact
};

// The width 13 is not a multiple of 8, so the last byte of a 1-bit row, and the last nibble pair
// of a 4-bit row, is only partly used. This checks that readers ignore the padding bits.
std::vector<FormatCase> formatCases() {
  const int w = 13, h = 7;
  const auto p2 = QList<QRgb>{qRgb(200, 10, 10), qRgb(10, 10, 220)};
  const auto p16 = palette(16), p256 = palette(256);
  // idx1 is a checkerboard. idx4 and idx8 spread the indices over the whole palette. rgb stays
  // within 0–255 (x * 19 reaches 228, y * 31 reaches 186).
  auto idx1 = [](int x, int y) { return quint32((x + y) % 2); };
  auto idx4 = [](int x, int y) { return quint32((x + 2 * y) % 16); };
  auto idx8 = [](int x, int y) { return quint32((x * 7 + y * 13) % 256); };
  auto rgb = [](int x, int y) { return qRgb(x * 19, y * 31, 90); };

  // The same rgb colours, as a QImage, for the BMP and TIFF files that Qt encodes.
  QImage rgbImage(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgbImage.setPixel(x, y, rgb(x, y));
  // A single flat colour, so that JPEG's lossy coding stays within the case's tolerance of 6.
  QImage flat(40, 24, QImage::Format_RGB32);
  flat.fill(qRgb(200, 100, 50));

  // PCX planes: each row's bytes for plane p.
  auto pcx1 = [&](int y, int) {
    // A 1-bit line for width 13 needs 2 bytes. The most significant bit holds the leftmost pixel,
    // so x = 0 sets 0x80 in byte 0.
    QByteArray line(2, '\0');
    for (int x = 0; x < w; ++x)
      if (idx1(x, y)) line[x / 8] = char(uchar(line[x / 8]) | (0x80 >> (x % 8)));
    return line;
  };
  // Planar 4-bit: plane p holds bit p of every pixel's index. For example, index 5 sets the
  // pixel's bit in planes 0 and 2.
  auto pcx4planar = [&](int y, int p) {
    QByteArray line(2, '\0');
    for (int x = 0; x < w; ++x)
      if ((idx4(x, y) >> p) & 1) line[x / 8] = char(uchar(line[x / 8]) | (0x80 >> (x % 8)));
    return line;
  };
  // Gives 13 bytes, while the case declares 14 bytes per line. pcxFile pads the line with a zero
  // byte, so the reader must drop that byte and not take it as a pixel.
  auto pcx8 = [&](int y, int) {
    QByteArray line;
    for (int x = 0; x < w; ++x) line.append(char(idx8(x, y)));
    return line;
  };
  // Three planes per row: plane 0 red, plane 1 green, plane 2 blue.
  auto pcx24 = [&](int y, int p) {
    QByteArray line;
    for (int x = 0; x < w; ++x) {
      const QRgb c = rgb(x, y);
      line.append(char(p == 0 ? qRed(c) : p == 1 ? qGreen(c) : qBlue(c)));
    }
    return line;
  };
  // Packed 4-bit: two pixels per byte, the even x in the high nibble. 13 pixels fill 7 of the 8
  // declared bytes.
  auto pcx4packed = [&](int y, int) {
    QByteArray line(8, '\0');
    for (int x = 0; x < w; ++x) line[x / 2] = char(uchar(line[x / 2]) | ((x & 1) ? idx4(x, y) : idx4(x, y) << 4));
    return line;
  };
  // Some writers let a run carry on into the next line: 3 rows x 3 planes x 4 bytes of 7 in one run.
  QByteArray pcxAcrossLines = fixtures::pcxFile(4, 3, 8, 3, 4, [](int, int) { return QByteArray(4, 7); }).left(128);
  // left(128) keeps only the header. The single pair 0xC0|36 followed by 7 supplies all 36 bytes,
  // so the reader must continue the run across plane and row boundaries.
  pcxAcrossLines += QByteArray("\xE4\x07", 2);  // 36 bytes of 7

  // With no palette in the file, pcx1 is expected as black and white, and pcx8-without-palette as
  // grey levels equal to the index.
  return {
      {"bmp1", fixtures::bmpFile(fixtures::packedDib(w, h, 1, p2, idx1)), w, h, 1,
       [=](int x, int y) { return p2[idx1(x, y)]; }, 0},
      {"bmp4", fixtures::bmpFile(fixtures::packedDib(w, h, 4, p16, idx4)), w, h, 4,
       [=](int x, int y) { return p16[idx4(x, y)]; }, 0},
      {"bmp8", fixtures::bmpFile(fixtures::packedDib(w, h, 8, p256, idx8)), w, h, 8,
       [=](int x, int y) { return p256[idx8(x, y)]; }, 0},
      {"bmp24", fixtures::bmpFile(fixtures::packedDib(w, h, 24, {}, [&](int x, int y) { return rgb(x, y); })), w, h,
       24, rgb, 0},
      {"bmp24-qt", encodeWithQt(rgbImage, "BMP"), w, h, 24, rgb, 0},
      {"jpeg", encodeWithQt(flat, "JPEG"), 40, 24, 24, [](int, int) { return qRgb(200, 100, 50); }, 6},
      {"tiff", encodeWithQt(rgbImage, "TIFF"), w, h, 24, rgb, 0},
      {"pcx1", fixtures::pcxFile(w, h, 1, 1, 2, pcx1), w, h, 1,
       [=](int x, int y) { return idx1(x, y) ? qRgb(255, 255, 255) : qRgb(0, 0, 0); }, 0},
      {"pcx4", fixtures::pcxFile(w, h, 1, 4, 2, pcx4planar, p16), w, h, 4,
       [=](int x, int y) { return p16[idx4(x, y)]; }, 0},
      {"pcx8", fixtures::pcxFile(w, h, 8, 1, 14, pcx8, {}, p256), w, h, 8,
       [=](int x, int y) { return p256[idx8(x, y)]; }, 0},
      {"pcx24", fixtures::pcxFile(w, h, 8, 3, 14, pcx24), w, h, 24, rgb, 0},
      {"pcx4-packed", fixtures::pcxFile(w, h, 4, 1, 8, pcx4packed, p16), w, h, 4,
       [=](int x, int y) { return p16[idx4(x, y)]; }, 0},
      {"pcx8-without-palette", fixtures::pcxFile(w, h, 8, 1, 14, pcx8), w, h, 8,
       [=](int x, int y) { const int v = int(idx8(x, y)); return qRgb(v, v, v); }, 0},
      {"pcx24-runs-across-lines", pcxAcrossLines, 4, 3, 24, [](int, int) { return qRgb(7, 7, 7); }, 0},
  };
}

// Compares red, green and blue separately and ignores alpha.
bool near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

class ImageLibTest : public ::testing::Test {
 protected:
  // An ASSERT in SetUp stops the test before its body runs. before is the number of live pictures
  // at the start.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    before = liveCount();
  }
  // Any handle the test body left alive raises liveCount() and fails here.
  void TearDown() override { EXPECT_EQ(liveCount(), before) << "a picture was not freed"; }
  // Uses EXPECT, not ASSERT, so the path is returned even on a failed write. The load that follows
  // then fails visibly.
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(testutil::writeFile(path, bytes));
    return path;
  }
  QTemporaryDir dir;
  int before = 0;
};

}  // namespace

// Every format is written as a .img file, so the loader must recognise each one from its bytes
// rather than from the extension.
TEST_F(ImageLibTest, EachFormatLoadsWithItsSizeDepthAndPixels) {
  for (const FormatCase& c : formatCases()) {
    SCOPED_TRACE(c.name);
    Owned h(createFromFile(write(QString::fromLatin1(c.name) + ".img", c.bytes)));
    ASSERT_NE(h.h, 0u);
    EXPECT_EQ(width(h), c.width);
    EXPECT_EQ(height(h), c.height);
    EXPECT_EQ(bitCount(h), c.bits);
    const QImage img = image(h);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        if (!near(img.pixel(x, y), c.expected(x, y), c.tolerance)) ++wrong;
    EXPECT_EQ(wrong, 0);
    // The packed view carries the depth and a colour table of the depth's size.
    const uchar* dib = info(h);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(field32(dib, 0), 40u);
    EXPECT_EQ(int(field16(dib, 14)), c.bits);
    // The view is expected to have a table of 2^bits entries for depths up to 8 and none above.
    // pcx1 therefore gets 2 entries and pcx8 gets 256.
    const int colours = c.bits <= 8 ? 1 << c.bits : 0;
    EXPECT_EQ(infoSize(h), 40 + colours * 4 + qsizetype(dibRowBytes(c.width, c.bits)) * c.height);
    // The pixel rows are expected to start directly after the colour table.
    EXPECT_EQ(bits(h), dib + 40 + colours * 4);
  }
}

// The first 40 header bytes are not compared. Only the table and rows must match the fixture
// exactly.
TEST_F(ImageLibTest, PackedViewOfABmpIsTheFilesOwnPaletteAndRows) {
  // Our packed DIB of a 1-, 4- or 8-bit file repeats the file's colour table and
  // bottom-up rows byte for byte.
  for (int depth : {1, 4, 8}) {
    SCOPED_TRACE(depth);
    // A full table of 2^depth colours, so clrUsed 0 in the fixture and the table size agree.
    const QByteArray dib = fixtures::packedDib(11, 5, depth, palette(1 << depth),
                                               [&](int x, int y) { return quint32((x * 3 + y) % (1 << depth)); });
    Owned h(createFromMemory(fixtures::bmpFile(dib)));
    ASSERT_NE(h.h, 0u);
    // Checks the size first, so mid(40) and the pointer read compare blocks of equal length.
    ASSERT_EQ(infoSize(h), dib.size());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(info(h)) + 40, dib.size() - 40), dib.mid(40));
  }
}

// Pixel (x, y) has index x + 10y. The bottom-left pixel (0, 2) is therefore index 20, and the
// top-right pixel (4, 0) is index 4.
TEST_F(ImageLibTest, ThirtyTwoBitCopyHoldsBlueGreenRedReservedBottomUp) {
  const auto p256 = palette(256);
  Owned h(createFromMemory(fixtures::bmpFile(
      fixtures::packedDib(5, 3, 8, p256, [](int x, int y) { return quint32(x + 10 * y); }))));
  // The copy must be a new handle and leave the 8-bit source unchanged.
  Owned copy(createCopy(h, 32));
  ASSERT_NE(copy.h, 0u);
  EXPECT_NE(copy.h, h.h);
  EXPECT_EQ(bitCount(h), 8) << "the source stays as it was";
  const uchar* dib = info(copy);
  EXPECT_EQ(field16(dib, 14), 32);
  // At 32 bits, rows of 5 pixels are 20 bytes with no padding and there is no table: 40 + 60 =
  // 100.
  EXPECT_EQ(infoSize(copy), 40 + 5 * 3 * 4);
  // The first stored pixel is the bottom-left one.
  const QRgb bottomLeft = p256[20];
  const uchar* px = bits(copy);
  EXPECT_EQ(px, dib + 40);
  EXPECT_EQ(px[0], qBlue(bottomLeft));
  EXPECT_EQ(px[1], qGreen(bottomLeft));
  EXPECT_EQ(px[2], qRed(bottomLeft));
  // The top-right pixel is the last one.
  const QRgb topRight = p256[4];
  // The last pixel starts at (15 - 1) * 4 = 56. Byte 2 of a pixel is red.
  EXPECT_EQ(px[(3 * 5 - 1) * 4 + 2], qRed(topRight));
  for (int depth : {1, 4, 24}) {
    Owned other(createCopy(h, depth));
    EXPECT_EQ(bitCount(other), depth);
  }
  // Depth 16 is not among the supported copy depths, so the copy is refused with 0.
  EXPECT_EQ(createCopy(h, 16), 0u);
}

TEST_F(ImageLibTest, RotationTurnsClockwiseAndSwapsTheSides) {
  // 3 x 2: a b c / d e f
  const QRgb colours[6] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                           qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255)};
  QImage img(3, 2, QImage::Format_RGB32);
  for (int i = 0; i < 6; ++i) img.setPixel(i % 3, i / 3, colours[i]);
  Owned h(createFromImage(img));
  // The 3 x 2 picture turned clockwise becomes 2 x 3 with top row d a and bottom row f c. So (1,
  // 2) is c.
  ASSERT_TRUE(rotateDeg(h, 90, 0));
  EXPECT_EQ(width(h), 2);
  EXPECT_EQ(height(h), 3);
  // Clockwise: the left column, read bottom-up, becomes the top row.
  EXPECT_EQ(image(h).pixel(0, 0), colours[3]);
  EXPECT_EQ(image(h).pixel(1, 0), colours[0]);
  EXPECT_EQ(image(h).pixel(1, 2), colours[2]);
  // -90 and 270 are the same turn; four quarter turns give the picture back.
  ASSERT_TRUE(rotateDeg(h, -90, 0));
  EXPECT_EQ(image(h).pixel(0, 0), colours[0]);
  ASSERT_TRUE(rotateDeg(h, 270, 0));
  // 270 + 450 = 720, two whole turns. The picture comes back 3 wide with f at (2, 1).
  ASSERT_TRUE(rotateDeg(h, 450, 0));
  EXPECT_EQ(image(h).pixel(2, 1), colours[5]);
  EXPECT_EQ(width(h), 3);

  // A quarter turn of a 1-, 4- or 8-bit picture keeps its depth and palette.
  for (int depth : {1, 4, 8}) {
    SCOPED_TRACE(depth);
    const int colours = 1 << depth;
    auto index = [&](int x, int y) { return quint32((x * 3 + y * 5) % colours); };
    Owned indexed(createFromMemory(fixtures::bmpFile(fixtures::packedDib(11, 3, depth, palette(colours), index))));
    ASSERT_TRUE(rotateDeg(indexed, 90, 0));
    EXPECT_EQ(bitCount(indexed), depth);
    ASSERT_EQ(width(indexed), 3);
    int wrong = 0;
    for (int y = 0; y < 11; ++y)
      for (int x = 0; x < 3; ++x)
        if (image(indexed).pixel(x, y) != palette(colours)[index(y, 2 - x)]) ++wrong;
    EXPECT_EQ(wrong, 0);
  }

  // Any other angle grows the picture; the corners take the given colour (0x00BBGGRR).
  Owned square(create(20, 20, 32));
  // In 0x00BBGGRR, 0x0000FF is red. A 45° turn of 20 x 20 needs about 20√2 ≈ 28 pixels, hence more
  // than 26. The corners are filled with red, while the centre keeps the black the test expects of
  // a new picture.
  ASSERT_TRUE(rotateDeg(square, 45, 0x0000FF));
  EXPECT_GT(width(square), 26);
  EXPECT_EQ(image(square).pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(image(square).pixel(width(square) / 2, height(square) / 2), qRgb(0, 0, 0));
  // A NaN angle is refused.
  EXPECT_FALSE(rotateDeg(square, std::nan(""), 0));
}

TEST_F(ImageLibTest, NoImageAndFreedHandlesAreTolerated) {
  // Creates and frees a real handle, so that a stale handle is tested alongside 0 and a number
  // never handed out.
  const Handle freed = create(2, 2, 24);
  deleteImage(freed);
  for (Handle h : {Handle(0), freed, Handle(0xFFFFFFF0u)}) {
    SCOPED_TRACE(h);
    QImage canvas(4, 4, QImage::Format_RGB32);
    QPainter painter(&canvas);
    uchar colour[4] = {1, 2, 3, 0};
    EXPECT_FALSE(isValid(h));
    EXPECT_EQ(width(h), 0);
    EXPECT_EQ(height(h), 0);
    EXPECT_EQ(bitCount(h), 0);
    EXPECT_EQ(info(h), nullptr);
    EXPECT_EQ(bits(h), nullptr);
    EXPECT_EQ(infoSize(h), 0);
    EXPECT_TRUE(image(h).isNull());
    EXPECT_EQ(createCopy(h, 32), 0u);
    EXPECT_FALSE(rotateDeg(h, 90, 0));
    EXPECT_FALSE(grayscale(h));
    EXPECT_FALSE(resizeBox(h, 2, 2, 0));
    EXPECT_FALSE(crop(h, 0, 0, 1, 1));
    EXPECT_FALSE(pasteSub(h, h, 0, 0, 256));
    EXPECT_FALSE(setUseGdi(h, true));
    EXPECT_FALSE(useGdi(h));
    EXPECT_FALSE(setTransparent(h, true));
    EXPECT_FALSE(isTransparent(h));
    EXPECT_FALSE(setBackgroundColor(h, colour));
    EXPECT_FALSE(getBackgroundColor(h, colour));
    EXPECT_FALSE(stretchDraw(h, painter, 0, 0, 4, 4));
    EXPECT_FALSE(stretchExDrawBackground(h, painter, QRect(0, 0, 4, 4), QRect(), false, colour, 0));
    EXPECT_TRUE(encode(h, 0).isEmpty());
    EXPECT_FALSE(save(h, dir.filePath("none.bmp"), 0));
    EXPECT_EQ(exifCount(h, -1), 0);
    // Deleting an invalid or already freed handle is expected to do nothing.
    deleteImage(h);
  }
  // A failed save must not leave an empty file behind.
  EXPECT_FALSE(QFile::exists(dir.filePath("none.bmp")));
}

// The file is looked up with any letter case and with backslash separators. Each of the three
// names must find the same 3-pixel-wide file.
TEST_F(ImageLibTest, NamesAreUsedAsGivenAndLookedUpIgnoringCase) {
  const QByteArray bmp = fixtures::bmpFile(fixtures::packedDib(3, 2, 24, {}, [](int, int) { return qRgb(1, 2, 3); }));
  QDir(dir.path()).mkdir("Assets");
  write("Assets/FreeSpot.BMP", bmp);
  for (const QString& name : {dir.filePath("Assets/FreeSpot.BMP"), dir.filePath("assets/freespot.bmp"),
                              dir.filePath("ASSETS\\FREESPOT.bmp")}) {
    SCOPED_TRACE(name.toStdString());
    Owned h(createFromFile(name));
    EXPECT_EQ(width(h), 3);
  }
  // Nothing to read: an empty name, a folder, a missing file.
  EXPECT_EQ(createFromFile(QString()), 0u);
  EXPECT_EQ(createFromFile(dir.filePath("Assets")), 0u);
  EXPECT_EQ(createFromFile(dir.filePath("Assets/")), 0u);
  EXPECT_EQ(createFromFile(dir.filePath("missing.bmp")), 0u);
}

TEST_F(ImageLibTest, DamagedFilesFailCleanly) {
  // A 16 x 16 8-bit BMP. After the 14-byte file header, the offsets patched below are: 10 pixel
  // offset, 14 header size, 18 width, 22 height, 28 bit count, 46 (14 + 32) colours used.
  const QByteArray dib8 = fixtures::packedDib(16, 16, 8, palette(256), [](int x, int y) { return quint32(x ^ y); });
  const QByteArray bmp = fixtures::bmpFile(dib8);
  auto patched32 = [&](const QByteArray& src, int at, quint32 v) {
    QByteArray b = src;
    qToLittleEndian<quint32>(v, b.data() + at);
    return b;
  };
  auto pcxPlane = [](int, int) { return QByteArray(16, '\x55'); };
  const QByteArray pcx = fixtures::pcxFile(16, 16, 8, 1, 16, pcxPlane, {}, palette(256));
  // Offsets 8 and 10 hold the last x and y, so this PCX claims 60001 x 60001 pixels.
  QByteArray pcxHuge = pcx;
  qToLittleEndian<quint16>(60000, pcxHuge.data() + 8);
  qToLittleEndian<quint16>(60000, pcxHuge.data() + 10);
  // Keeps 128 header bytes and 72 data bytes, but claims 2000 x 2000 pixels with 2000 bytes per
  // line. The reader must notice that the data cannot cover that.
  QByteArray pcxBigButPossible = pcx.left(200);  // 2,000 x 2,000 claimed from 72 bytes of data
  qToLittleEndian<quint16>(1999, pcxBigButPossible.data() + 8);
  qToLittleEndian<quint16>(1999, pcxBigButPossible.data() + 10);
  qToLittleEndian<quint16>(2000, pcxBigButPossible.data() + 66);
  // 8 bytes per line cannot hold a 16-pixel, 8-bit row.
  QByteArray pcxShortLine = pcx;
  qToLittleEndian<quint16>(8, pcxShortLine.data() + 66);
  QByteArray pcxTwoBit = pcx;
  // Byte 3 is bits per pixel; 2 is not among the depths the format cases read.
  pcxTwoBit[3] = 2;

  QImage photo(64, 48, QImage::Format_RGB32);
  photo.fill(qRgb(20, 40, 60));
  const QByteArray jpeg = encodeWithQt(photo, "JPEG");
  QByteArray jpegHuge = jpeg;
  // After the 0xFFC0 start-of-frame marker come a 2-byte length and a 1-byte precision. Bytes +5
  // to +8 are therefore height and width, and setting them to 0xFF claims 65535 x 65535.
  const int sof = jpegHuge.indexOf("\xFF\xC0");
  ASSERT_GT(sof, 0);
  jpegHuge[sof + 5] = jpegHuge[sof + 6] = jpegHuge[sof + 7] = jpegHuge[sof + 8] = char(0xFF);
  const QByteArray tiff = encodeWithQt(photo, "TIFF");

  const std::pair<const char*, QByteArray> cases[] = {
      {"empty file", QByteArray()},
      {"garbage", QByteArray(500, '\x17')},
      {"bmp cut in its rows", bmp.left(bmp.size() - 10)},
      {"bmp cut in its header", bmp.left(30)},
      {"bmp enormous width", patched32(bmp, 18, 1000000)},
      {"bmp enormous height", patched32(bmp, 22, 0x7FFFFFFF)},
      {"bmp zero width", patched32(bmp, 18, 0)},
      {"bmp zero height", patched32(bmp, 22, 0)},
      {"bmp colour table past the end", patched32(bmp, 14 + 32, 0x40000000)},
      {"bmp lying header size", patched32(bmp, 14, 9999)},
      {"bmp pixel offset past the end", patched32(bmp, 10, 0x7FFFFFFF)},
      {"bmp depth 7", [&] { QByteArray b = bmp; b[28] = 7; return b; }()},
      {"pcx header only", pcx.left(128)},
      {"pcx cut in its rows", pcx.left(150)},
      {"pcx enormous size", pcxHuge},
      {"pcx more pixels than its data", pcxBigButPossible},
      {"pcx line shorter than the width", pcxShortLine},
      {"pcx two-bit", pcxTwoBit},
      {"jpeg header only", jpeg.left(150)},
      {"jpeg enormous size", jpegHuge},
      {"tiff cut short", tiff.left(60)},
  };
  // Each damaged input must be refused both from memory and from a file.
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    EXPECT_EQ(createFromMemory(bytes), 0u);
    EXPECT_EQ(createFromFile(write("damaged.img", bytes)), 0u);
  }
  // decodePcx reports a refusal as error text, not only as a failed load.
  EXPECT_NE(decodePcx(pcxHuge).error, QString());
}

TEST_F(ImageLibTest, PackedDibsLoadAndRefuseLyingHeaders) {
  const auto p16 = palette(16);
  const QByteArray dib = fixtures::packedDib(9, 4, 4, p16, [](int x, int y) { return quint32((x + y) % 16); });
  Owned h(createFromPackedDib(dib));
  ASSERT_NE(h.h, 0u);
  EXPECT_EQ(bitCount(h), 4);
  // Pixel (8, 3) has index (8 + 3) % 16 = 11.
  EXPECT_EQ(image(h).pixel(8, 3), p16[11]);

  // A 12-byte core header with three-byte colour entries.
  QByteArray core;
  // A core header is 12 bytes: size, then 16-bit width 2, height 2, planes 1 and bit count 1. Its
  // colour entries are 3 bytes each, blue first: black, then white.
  fixtures::put32(core, 12);
  fixtures::put16(core, 2);
  fixtures::put16(core, 2);
  fixtures::put16(core, 1);
  fixtures::put16(core, 1);
  core += QByteArray("\x00\x00\x00" "\xFF\xFF\xFF", 6);
  // Rows are padded to 4 bytes and stored bottom-up. The second row, 0x80, is the top row and sets
  // only x = 0, so (0, 0) is white and (1, 0) is black. In the first row, 0x40 sets x = 1, which
  // makes (1, 1) white.
  core += QByteArray("\x40\0\0\0" "\x80\0\0\0", 8);  // bottom row: white, black; top row: black, white
  Owned c(createFromPackedDib(core));
  ASSERT_NE(c.h, 0u);
  EXPECT_EQ(bitCount(c), 1);
  EXPECT_EQ(image(c).pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(image(c).pixel(1, 0), qRgb(0, 0, 0));
  EXPECT_EQ(image(c).pixel(1, 1), qRgb(255, 255, 255));

  // 60 bytes cut into the 64-byte colour table of the 4-bit DIB.
  EXPECT_EQ(createFromPackedDib(dib.left(60)), 0u);
  EXPECT_EQ(createFromPackedDib(QByteArray(8, '\0')), 0u);
  QByteArray lying = dib;
  // Offset 32 is the colour count. A count of 0xFFFFFFFF cannot fit in the block and must be
  // refused.
  qToLittleEndian<quint32>(0xFFFFFFFFu, lying.data() + 32);
  EXPECT_EQ(createFromPackedDib(lying), 0u);
}

TEST_F(ImageLibTest, DibHelpersCountTheColourTable) {
  // A 12-byte core header keeps its bit count at offset 10. The 40-byte and larger headers keep it
  // at 14, with the colour count at 32.
  auto header = [](quint32 size, quint16 bits, quint32 clrUsed, quint32 compression = 0) {
    QByteArray b(std::max<int>(int(size), 40), '\0');
    qToLittleEndian<quint32>(size, b.data());
    if (size == 12) {
      qToLittleEndian<quint16>(bits, b.data() + 10);
    } else {
      qToLittleEndian<quint16>(bits, b.data() + 14);
      qToLittleEndian<quint32>(compression, b.data() + 16);
      qToLittleEndian<quint32>(clrUsed, b.data() + 32);
    }
    return b;
  };
  struct Case {
    QByteArray dib;
    bool info;
    quint32 count;
    quint64 table;
  } cases[] = {
      {header(40, 24, 0), true, 0, 0},      {header(40, 8, 0), true, 256, 1024}, {header(40, 8, 16), true, 16, 64},
      {header(40, 1, 0), true, 2, 8},       {header(40, 4, 0), true, 16, 64},    {header(12, 4, 0), false, 16, 48},
      {header(12, 24, 0), false, 0, 0},     {header(124, 8, 0), false, 256, 1024},
      {header(40, 8, 0xFFFFFFFFu), true, 0xFFFFFFFFu, 0xFFFFFFFFull * 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DIBHASINFOHEADER(c.dib), c.info);
    EXPECT_EQ(DIBCOLORCOUNT(c.dib), c.count);
    EXPECT_EQ(DIBCOLORTABLESIZE(c.dib), c.table);
  }
  // Bytes beyond the block read as absent.
  EXPECT_EQ(DIBCOLORCOUNT(header(40, 8, 0).left(20)), 256u);
  EXPECT_EQ(DIBCOLORCOUNT(nullptr, 0), 0u);
  EXPECT_FALSE(DIBHASINFOHEADER(nullptr, 0));
}

TEST_F(ImageLibTest, DrawingStretchesAndHonoursTheTransparencyFlag) {
  QImage src(2, 2, QImage::Format_ARGB32);
  src.setPixel(0, 0, qRgba(255, 0, 0, 255));
  src.setPixel(1, 0, qRgba(0, 255, 0, 255));
  src.setPixel(0, 1, qRgba(0, 0, 255, 255));
  src.setPixel(1, 1, qRgba(0, 0, 0, 0));  // see-through
  Owned h(createFromImage(src));
  // A picture with an alpha value below 255 is expected to load as 32-bit and marked transparent.
  EXPECT_TRUE(isTransparent(h));
  EXPECT_EQ(bitCount(h), 32);
  setUseGdi(h, true);
  EXPECT_TRUE(useGdi(h));

  auto draw = [&](auto&& paint) {
    QImage canvas(20, 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    paint(painter);
    painter.end();
    return canvas;
  };
  // The 2 x 2 picture stretched to 10 x 10 at (4, 4) gives each source pixel a 5 x 5 block. (13,
  // 13) lies in the see-through block, and (14, 14) lies outside the target.
  QImage out = draw([&](QPainter& p) { EXPECT_TRUE(stretchDraw(h, p, 4, 4, 10, 10)); });
  EXPECT_EQ(out.pixel(3, 3), qRgb(255, 255, 255));
  EXPECT_EQ(out.pixel(4, 4), qRgb(255, 0, 0));
  EXPECT_EQ(out.pixel(13, 4), qRgb(0, 255, 0));
  EXPECT_EQ(out.pixel(4, 13), qRgb(0, 0, 255));
  EXPECT_EQ(out.pixel(13, 13), qRgb(255, 255, 255)) << "transparent pixels show the device";
  EXPECT_EQ(out.pixel(14, 14), qRgb(255, 255, 255));

  setTransparent(h, false);
  out = draw([&](QPainter& p) { stretchDraw(h, p, 4, 4, 10, 10); });
  // With the flag off, the see-through pixel's zero colour channels are drawn as black.
  EXPECT_EQ(out.pixel(13, 13), qRgb(0, 0, 0)) << "an opaque picture covers the device";

  // Source rectangle into a target, the see-through pixel over the given colour.
  setTransparent(h, true);
  // Colour bytes run blue, green, red, so {0, 255, 255} is yellow.
  const uchar yellow[3] = {0, 255, 255};
  out = draw([&](QPainter& p) {
    // The source rectangle is only the see-through pixel, stretched over the whole target and
    // drawn over yellow. Outside the target the canvas stays white.
    EXPECT_TRUE(stretchExDrawBackground(h, p, QRect(0, 0, 10, 10), QRect(1, 1, 1, 1), false, yellow, 0));
  });
  EXPECT_EQ(out.pixel(5, 5), qRgb(255, 255, 0));
  EXPECT_EQ(out.pixel(12, 12), qRgb(255, 255, 255));
  // The source is column 0: red in the top half, blue in the bottom. A null background colour is
  // accepted.
  out = draw([&](QPainter& p) { stretchExDrawBackground(h, p, QRect(0, 0, 10, 10), QRect(0, 0, 1, 2), false, nullptr, 0); });
  EXPECT_EQ(out.pixel(5, 2), qRgb(255, 0, 0));
  EXPECT_EQ(out.pixel(5, 8), qRgb(0, 0, 255));

  uchar colour[4] = {0, 0, 0, 0};
  EXPECT_FALSE(hasBackgroundColor(h));
  EXPECT_FALSE(getBackgroundColor(h, colour));
  const uchar teal[4] = {128, 128, 0, 0};
  // After the colour is set it reads back in the same byte order. Before that, no background
  // colour is reported.
  EXPECT_TRUE(setBackgroundColor(h, teal));
  EXPECT_TRUE(getBackgroundColor(h, colour));
  EXPECT_EQ(colour[0], 128);
  EXPECT_EQ(colour[2], 0);
}

TEST_F(ImageLibTest, EditsChangeThePixels) {
  struct Case {
    const char* name;
    std::function<bool(Handle)> edit;
    QRgb before, after;
  } cases[] = {
      {"invert", invert, qRgb(10, 200, 255), qRgb(245, 55, 0)},
      {"grayscale", grayscale, qRgb(255, 0, 0), qRgb(qGray(255, 0, 0), qGray(255, 0, 0), qGray(255, 0, 0))},
      {"lightness", [](Handle h) { return lightness(h, 20); }, qRgb(10, 240, 100), qRgb(30, 255, 120)},
      {"contrast", [](Handle h) { return contrast(h, 2.0, 128); }, qRgb(100, 128, 200), qRgb(72, 128, 255)},
      {"intensity identity", [](Handle h) { return intensity(h, 1.0, 0, 1.0); }, qRgb(1, 2, 3), qRgb(1, 2, 3)},
      {"intensity gain", [](Handle h) { return intensity(h, 0.5, 10, 1.0); }, qRgb(100, 0, 255), qRgb(60, 10, 138)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage img(3, 3, QImage::Format_RGB32);
    img.fill(c.before);
    Owned h(createFromImage(img));
    ASSERT_TRUE(c.edit(h));
    EXPECT_TRUE(near(image(h).pixel(1, 1), c.after, 1));
  }
  // An edit on handle 0 fails rather than doing anything.
  EXPECT_FALSE(intensity(Handle(0), 1, 0, 1));
}

TEST_F(ImageLibTest, ResizingAndCropping) {
  QImage checker(4, 4, QImage::Format_RGB32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) checker.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  // Each 2 x 2 block of the checker holds two black and two white pixels, so a box average gives
  // about 128.
  Owned h(createFromImage(checker));
  ASSERT_TRUE(resizeBox(h, 2, 2, 0));
  EXPECT_EQ(width(h), 2);
  EXPECT_TRUE(near(image(h).pixel(0, 0), qRgb(128, 128, 128), 2)) << "a box filter averages";
  // For every filter a flat colour must stay the same when resized. A zero width and a 10^10-pixel
  // target are refused, and the picture is left at 16 wide.
  for (auto resize : {resizeGaussian, resizeHamming, resizeBox}) {
    QImage flat(7, 5, QImage::Format_RGB32);
    flat.fill(qRgb(90, 150, 30));
    Owned f(createFromImage(flat));
    ASSERT_TRUE(resize(f, 16, 3, 0));
    EXPECT_EQ(width(f), 16);
    EXPECT_EQ(height(f), 3);
    EXPECT_TRUE(near(image(f).pixel(15, 2), qRgb(90, 150, 30), 1));
    EXPECT_FALSE(resize(f, 0, 3, 0));
    EXPECT_FALSE(resize(f, 100000, 100000, 0));
    EXPECT_EQ(width(f), 16) << "a refused resize leaves the picture";
  }
  ASSERT_TRUE(resizeBilinear(h, 6, 1));
  EXPECT_EQ(width(h), 6);

  // Pixel index x + 6y. crop(1, 1, 4, 3) excludes the right and bottom edges, giving 3 x 2 whose
  // first pixel is (1, 1), index 7.
  Owned indexed(createFromMemory(fixtures::bmpFile(
      fixtures::packedDib(6, 4, 8, palette(256), [](int x, int y) { return quint32(x + 6 * y); }))));
  ASSERT_TRUE(crop(indexed, 1, 1, 4, 3));
  EXPECT_EQ(width(indexed), 3);
  EXPECT_EQ(height(indexed), 2);
  EXPECT_EQ(bitCount(indexed), 8) << "cropping keeps the depth";
  EXPECT_EQ(image(indexed).pixel(0, 0), palette(256)[7]);
  // A rectangle outside the picture, and one with its corners reversed, are both refused and leave
  // the picture unchanged.
  EXPECT_FALSE(crop(indexed, 10, 10, 20, 20));
  EXPECT_FALSE(crop(indexed, 2, 2, 1, 1));
  EXPECT_EQ(width(indexed), 3);

  QImage red(2, 2, QImage::Format_RGB32);
  red.fill(qRgb(255, 0, 0));
  Owned small(createFromImage(red));
  Owned white(create(4, 4, 24));
  // The inverted blank picture is expected to be white.
  ASSERT_TRUE(invert(white));
  // The 2 x 2 red picture is placed at (1, 1) to (2, 2). The corners (0, 0) and (3, 3) stay white.
  ASSERT_TRUE(pasteSub(white, small, 1, 1, 256));
  EXPECT_EQ(image(white).pixel(1, 1), qRgb(255, 0, 0));
  EXPECT_EQ(image(white).pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(image(white).pixel(3, 3), qRgb(255, 255, 255));
}

TEST_F(ImageLibTest, MemoryLimitRefusesCopiesBeyondIt) {
  Owned h(createFromMemory(fixtures::bmpFile(
      fixtures::packedDib(100, 100, 8, palette(256), [](int x, int) { return quint32(x); }))));
  ASSERT_NE(h.h, 0u);
  // A 32-bit copy of 100 x 100 needs 40000 bytes of pixels, beyond the 20000 limit. The in-place
  // grayscale is refused too, leaving the depth at 8.
  setMemoryLimit(20000);
  EXPECT_EQ(createCopy(h, 32), 0u);
  EXPECT_FALSE(grayscale(h));
  EXPECT_EQ(bitCount(h), 8);
  // 0 lifts the limit. The limit is process-wide, so it must be reset before later tests run.
  setMemoryLimit(0);
  Owned copy(createCopy(h, 32));
  EXPECT_NE(copy.h, 0u);
}

TEST_F(ImageLibTest, EncodedPicturesReadBack) {
  const auto p16 = palette(16);
  Owned h(createFromMemory(fixtures::bmpFile(
      fixtures::packedDib(7, 3, 4, p16, [](int x, int y) { return quint32((x * y) % 16); }))));
  const QByteArray bmp = encode(h, 0);
  ASSERT_TRUE(bmp.startsWith("BM"));
  EXPECT_EQ(qFromLittleEndian<quint32>(bmp.constData() + 2), quint32(bmp.size()));
  // The pixel offset is the file header plus the info header plus 16 four-byte entries: 14 + 40 +
  // 64.
  EXPECT_EQ(qFromLittleEndian<quint32>(bmp.constData() + 10), 14u + 40 + 64);
  EXPECT_EQ(qFromLittleEndian<quint16>(bmp.constData() + 28), 4);
  const QImage back = QImage::fromData(bmp, "BMP");
  ASSERT_FALSE(back.isNull());
  // Pixel (6, 2) has index (6 x 2) % 16 = 12.
  EXPECT_EQ(back.pixel(6, 2), p16[12]);

  // saveAs chooses the format from the path. code is used here only to give the lossy JPEG a
  // tolerance of 40.
  for (const auto& [code, ext] : {std::pair{2, "jpg"}, std::pair{13, "png"}, std::pair{18, "tif"}, std::pair{0, "bmp"}}) {
    SCOPED_TRACE(ext);
    const QString path = dir.filePath(QString("out.") + ext);
    ASSERT_TRUE(saveAs(h, path));
    Owned again(createFromFile(path));
    EXPECT_EQ(width(again), 7);
    EXPECT_EQ(height(again), 3);
    EXPECT_TRUE(near(image(again).pixel(0, 0), p16[0], code == 2 ? 40 : 0));
  }
  // Formats without a writer here give nothing and write nothing.
  EXPECT_TRUE(encode(h, 10).isEmpty());
  EXPECT_TRUE(encode(h, 25).isEmpty());
  EXPECT_FALSE(saveAs(h, dir.filePath("out.pcx")));
  EXPECT_FALSE(QFile::exists(dir.filePath("out.pcx")));
}

TEST_F(ImageLibTest, ExifOfAJpegIsRead) {
  const QString path = dir.filePath("photo.jpg");
  // Python with PIL writes an 8 x 8 JPEG carrying exactly two EXIF tags, 0x010F (Make) and 0x0110
  // (Model).
  const auto result = testutil::run(testutil::debianPython(),
                                    {"-c",
                                     "import sys\n"
                                     "from PIL import Image\n"
                                     "im = Image.new('RGB', (8, 8), (10, 20, 30))\n"
                                     "ex = Image.Exif()\n"
                                     "ex[0x010F] = 'Testmaker'\n"
                                     "ex[0x0110] = 'Model Nine'\n"
                                     "im.save(sys.argv[1], exif=ex.tobytes())\n",
                                     path});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  Owned h(createFromFile(path));
  ASSERT_NE(h.h, 0u);
  // -1 counts every directory and 0 only the first, where both tags are stored. Directory 3 has
  // none of them.
  EXPECT_EQ(exifCount(h, -1), 2);
  EXPECT_EQ(exifCount(h, 0), 2);
  EXPECT_EQ(exifCount(h, 3), 0);
  // A tag can be looked up by its common name as well as by its number.
  EXPECT_EQ(exifTagCommon(h, "Model", -1), "Model Nine");
  EXPECT_EQ(exifTagValue(h, 0x010F, -1), "Testmaker");
  EXPECT_EQ(exifTagShortName(h, 0x0110, -1), "Model");
  EXPECT_FALSE(exifTagDescription(h, 0x0110, -1).isEmpty());
  EXPECT_EQ(exifTagValue(h, 0x0110, 3), "") << "not in the GPS IFD";
  EXPECT_EQ(exifTagValue(h, 0x9003, -1), "") << "a tag the picture does not carry";
  EXPECT_EQ(exifTagCommon(h, "NoSuchTag", -1), "");

  QImage plain(4, 4, QImage::Format_RGB32);
  plain.fill(Qt::red);
  Owned other(createFromMemory(encodeWithQt(plain, "JPEG")));
  // A JPEG from Qt's writer carries no EXIF, so the count is 0.
  EXPECT_EQ(exifCount(other, -1), 0);
}

namespace {

// A 24-bit BMP of w x h written row by row (no picture of that size is held in
// memory): the left half `left`, the right half `right`.
bool writeLargeBmp(const QString& path, int w, int h, QRgb left, QRgb right) {
  // Rows of 3-byte pixels are padded to a multiple of 4. For example, w = 6000 gives 18000 bytes.
  const qint64 row = (qint64(w) * 3 + 3) / 4 * 4;
  QByteArray header("BM");
  // The file size field is 32-bit, so a larger total is held at 0xFFFFFFFF.
  fixtures::put32(header, quint32(std::min<qint64>(54 + row * h, 0xFFFFFFFF)));
  fixtures::put32(header, 0);
  fixtures::put32(header, 54);
  fixtures::put32(header, 40);
  fixtures::put32(header, quint32(w));
  fixtures::put32(header, quint32(h));
  fixtures::put16(header, 1);
  fixtures::put16(header, 24);
  fixtures::put32(header, 0);
  fixtures::put32(header, quint32(row * h));
  // Resolutions, colours used and important colours are left at 0.
  for (int i = 0; i < 4; ++i) fixtures::put32(header, 0);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size()) return false;
  QByteArray line(row, '\0');
  // Every row is the same, so one line is built once and written h times.
  for (int x = 0; x < w; ++x) {
    const QRgb c = x < w / 2 ? left : right;
    line[3 * x] = char(qBlue(c));
    line[3 * x + 1] = char(qGreen(c));
    line[3 * x + 2] = char(qRed(c));
  }
  for (int y = 0; y < h; ++y)
    if (file.write(line) != line.size()) return false;
  return true;
}

// A JPEG whose left half is `left` and right half `right`.
QByteArray halvesJpeg(int w, int h, QRgb left, QRgb right, QImage::Format format = QImage::Format_RGB32) {
  QImage img(w, h, format);
  // If the QImage cannot be allocated, an empty result is returned instead of encoding a null
  // image.
  if (img.isNull()) return {};
  img.fill(right);
  // The left half covers w / 2 columns, so 67 wide gives 33 left and 34 right.
  QPainter(&img).fillRect(0, 0, w / 2, h, QColor(left));
  return encodeWithQt(img, "JPEG");
}

// The JPEG with an EXIF block whose only tag is the orientation, right after its start marker.
QByteArray withOrientation(const QByteArray& jpeg, quint16 orientation) {
  // The TIFF header "MM" is big-endian, so every field that follows is written high byte first.
  QByteArray tiff("MM\0*\0\0\0\x08", 8);                        // big-endian, first IFD at 8
  tiff += QByteArray("\0\x01", 2);                               // one entry
  // Tag 0x0112, type 3 (SHORT), one value. The value sits in the first two bytes of the 4-byte
  // field, followed by two bytes of padding.
  tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);             // Orientation, SHORT, one value
  tiff += char(orientation >> 8);
  tiff += char(orientation & 0xFF);
  tiff += QByteArray(2, '\0');
  tiff += QByteArray(4, '\0');                                   // no next IFD
  const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
  QByteArray app1("\xFF\xE1", 2);
  // The APP1 length counts its own 2 bytes along with the body.
  app1 += char((body.size() + 2) >> 8);
  app1 += char((body.size() + 2) & 0xFF);
  // The segment goes right after the 2-byte start-of-image marker.
  return jpeg.left(2) + app1 + body + jpeg.mid(2);
}

}  // namespace

// Qt's own allocation limit once refused anything above about 33 megapixels;
// the library's 64-megapixel limit is the only one, and a picture beyond it is
// named to the user with its size.
TEST_F(ImageLibTest, LargePicturesLoadUpToTheLimitAndBeyondItAreNamedWithTheirSize) {
  const QRgb red = qRgb(220, 20, 20), blue = qRgb(20, 20, 220);
  struct Case {
    const char* name;
    int side;
    bool loads;
  };
  // 6000² = 36,000,000 pixels is within the limit of 67,108,864. 9000² = 81,000,000 is beyond it.
  const Case cases[] = {{"big.jpg", 6000, true}, {"big.bmp", 6000, true},
                        {"huge.jpg", 9000, false}, {"huge.bmp", 9000, false}};
  // The refused one in grey: the test need not hold a 9000 x 9000 colour picture. It is
  // made once, for the file and for memory.
  const QByteArray hugeJpeg = halvesJpeg(9000, 9000, red, blue, QImage::Format_Grayscale8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(c.name);
    if (QString(c.name).endsWith(".bmp")) {
      // The refused BMP comes from testutil::writeBlankBmp, since its pixels are never decoded.
      ASSERT_TRUE(c.loads ? writeLargeBmp(path, c.side, c.side, red, blue) : testutil::writeBlankBmp(path, c.side, c.side));
    } else {
      ASSERT_TRUE(testutil::writeFile(path, c.loads ? halvesJpeg(c.side, c.side, red, blue) : hugeJpeg));
    }
    Owned h(createFromFile(path));
    if (c.loads) {
      ASSERT_NE(h.h, 0u) << lastLoadError().toStdString();
      EXPECT_TRUE(lastLoadError().isEmpty());
      EXPECT_EQ(width(h), c.side);
      EXPECT_EQ(height(h), c.side);
      // (100, side - 1) is in the left half of the bottom row and (side - 100, 0) in the right
      // half of the top row. This catches a picture that is mirrored or flipped.
      EXPECT_TRUE(near(image(h).pixel(100, c.side - 1), red, 8));
      EXPECT_TRUE(near(image(h).pixel(c.side - 100, 0), blue, 8));
    } else {
      EXPECT_EQ(h.h, 0u);
      const QString why = lastLoadError();
      // The reason names the file with native separators, its size, and the limit.
      EXPECT_TRUE(why.contains(QDir::toNativeSeparators(path))) << why.toStdString();
      EXPECT_TRUE(why.contains(QString::fromUtf8("9,000 \u00D7 9,000 pixels"))) << why.toStdString();
      EXPECT_TRUE(why.contains("67,108,864")) << why.toStdString();
    }
    // Removes each large file before the next one is written.
    QFile::remove(path);
  }
  // From memory the same refusal, without a name; a plain damaged file has no reason to tell.
  EXPECT_EQ(createFromMemory(hugeJpeg), 0u);
  // From memory there is no name, so the reason starts with the size.
  EXPECT_TRUE(lastLoadError().startsWith(QString::fromUtf8("The picture is 9,000 \u00D7 9,000"))) << lastLoadError().toStdString();
  EXPECT_EQ(createFromMemory("not a picture at all"), 0u);
  // The reason is cleared by the next load, so a damaged picture reports nothing.
  EXPECT_TRUE(lastLoadError().isEmpty());
}

// A phone photo tagged "turn a quarter clockwise" comes out upright, as every viewer shows it.
TEST_F(ImageLibTest, OrientationTagOfJpegAndTiffIsApplied) {
  const QRgb red = qRgb(220, 20, 20), blue = qRgb(20, 20, 220);
  // Stored 67 x 43: red on the left, blue on the right.
  const QByteArray stored = halvesJpeg(67, 43, red, blue);
  QImage storedImage(67, 43, QImage::Format_RGB32);
  storedImage.fill(blue);
  // Matches halvesJpeg's split of 67 / 2 = 33 red columns.
  QPainter(&storedImage).fillRect(0, 0, 33, 43, QColor(red));
  QByteArray tiff;
  {
    QBuffer buffer(&tiff);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "TIFF");
    // The TIFF keeps the same pixels but carries a rotate-90 transformation. Loading must apply it
    // like EXIF orientation 6.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(storedImage));
  }
  struct Case {
    const char* name;
    QByteArray bytes;
    QSize size;
    QRgb top, bottom;
  };
  // Turning the stored 67 x 43 picture a quarter clockwise makes it 43 x 67 with the red left half
  // on top. Turning it anticlockwise puts blue on top. Orientation 1 leaves the left column red
  // from top to bottom.
  const Case cases[] = {
      {"orientation 6", withOrientation(stored, 6), {43, 67}, red, blue},    // a quarter clockwise
      {"orientation 8", withOrientation(stored, 8), {43, 67}, blue, red},    // a quarter anticlockwise
      {"orientation 1", withOrientation(stored, 1), {67, 43}, red, red},     // as stored
      {"tiff", tiff, {43, 67}, red, blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file name has no extension, so the format must be recognised from the bytes.
    Owned h(createFromFile(write("photo", c.bytes)));
    ASSERT_NE(h.h, 0u);
    EXPECT_EQ(QSize(width(h), height(h)), c.size);
    const QImage img = image(h);
    // Pixels 2 in from the edge avoid the JPEG blur at the border between the halves.
    EXPECT_TRUE(near(img.pixel(2, 2), c.top, 12)) << std::hex << img.pixel(2, 2);
    EXPECT_TRUE(near(img.pixel(2, img.height() - 3), c.bottom, 12)) << std::hex << img.pixel(2, img.height() - 3);
  }
  Owned tagged(createFromMemory(withOrientation(stored, 6)));
  // Applying the orientation does not drop the tag, which still reads as text.
  EXPECT_EQ(exifTagValue(tagged, 0x0112, -1), "Right-top");  // the tag itself is still there to read
}
