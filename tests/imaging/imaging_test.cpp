/*
 * Tests the picture class that wraps library images, along with the BMP writer. Before each test
 * the fixture writes a 6 x 4 eight-bit BMP into a temporary folder. After each test it compares
 * the library's count of live pictures with the count taken before, so any picture left unfreed
 * fails the test. Recorder collects the event names a picture reports to its owner. Document lends
 * page copies and records how they come back. canvas and painted let drawing tests check the
 * bounding box of whatever was drawn on white.
 */
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <QtEndian>
#include <gtest/gtest.h>

#include "imaging/bmpwriter.h"
#include "imaging/fitwindow.h"
#include "imaging/zelpaintlib.h"
#include "platform/imagelib/imagefixtures.h"
#include "support/testutil.h"

using imaging::ZELPAINTLIB;

namespace {

// Red and green rise evenly from 0 to 255 and blue stays 40. max(1, n - 1) keeps n = 1 from
// dividing by zero. For n = 16, entry 1 is (17, 17, 40) and entry 15 is (255, 255, 40).
QList<QRgb> greyRamp(int n) {
  QList<QRgb> p;
  for (int i = 0; i < n; ++i) p << qRgb(i * 255 / std::max(1, n - 1), i * 255 / std::max(1, n - 1), 40);
  return p;
}

// A whole BMP file with the full 256-entry ramp, where pixel (x, y) holds index (x + y) mod 256.
QByteArray bmp8(int w, int h) {
  return fixtures::bmpFile(fixtures::packedDib(w, h, 8, greyRamp(256), [](int x, int y) { return quint32((x + y) % 256); }));
}

struct Recorder : imaging::ZelPaintLibOwner {
  QStringList events;
  void ONZELPAINTLIB(ZELPAINTLIB&, const QString& event) override { events << event; }
};

// A document of one page that lends copies of it and keeps what comes back.
struct Document : imaging::PageLender {
  // The page every loan copies; the test creates it and frees it itself.
  imagelib::Handle page = 0;
  std::vector<ZELPAINTLIB*> lent;
  std::vector<std::pair<ZELPAINTLIB*, bool>> returned;
  // Each call makes a new picture holding a copy of page at the page's own bit depth, linked back
  // to this document. It is recorded as lent, and the caller owns the object.
  ZELPAINTLIB* LOCKPAGE(int) override {
    auto* image = new ZELPAINTLIB(imagelib::createCopy(page, imagelib::bitCount(page)), nullptr, this);
    lent.push_back(image);
    return image;
  }
  // Only a picture still on loan is recorded, so a second return of the same picture is ignored
  // and returns can be counted.
  void UNLOCKPAGE(ZELPAINTLIB* image, bool changed) override {
    const auto it = std::find(lent.begin(), lent.end(), image);
    if (it == lent.end()) return;
    lent.erase(it);
    returned.push_back({image, changed});
  }
};

class ImagingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Taken first, so every picture a test makes, including those made from this file, must be
    // gone by TearDown.
    before = imagelib::liveCount();
    picture = dir.filePath("Pic.BMP");
    ASSERT_TRUE(testutil::writeFile(picture, bmp8(6, 4)));
  }
  void TearDown() override { EXPECT_EQ(imagelib::liveCount(), before) << "a picture was not freed"; }
  QTemporaryDir dir;
  QString picture;
  int before = 0;
};

QImage canvas(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// The bounding box of the pixels that are not white.
QRect painted(const QImage& img) {
  // Uniting with 1 x 1 rectangles grows the box from an empty start, so an all-white image gives
  // an empty box.
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace

TEST_F(ImagingTest, LoadingTellsTheOwnerAndAFailedLoadLeavesTheObjectEmpty) {
  Recorder owner;
  ZELPAINTLIB image(&owner);
  EXPECT_TRUE(owner.events.isEmpty());
  EXPECT_TRUE(image.CREATEFROMFILE(picture));
  EXPECT_EQ(owner.events, QStringList{"CREATEFROMFILE"});
  EXPECT_EQ(image.WIDTH(), 6);
  EXPECT_EQ(image.HEIGHT(), 4);
  EXPECT_EQ(image.BITPERPIXEL(), 8);

  owner.events.clear();
  EXPECT_FALSE(image.CREATEFROMFILE(dir.filePath("missing.bmp")));
  // The failed load drops the old picture first, so DESTROY is reported ahead of CREATEFROMFILE.
  EXPECT_EQ(owner.events, (QStringList{"DESTROY", "CREATEFROMFILE"}));
  EXPECT_FALSE(image.ISVALID());
  EXPECT_EQ(image.WIDTH(), 0);

  // The scanner's hand-over: a packed DIB.
  owner.events.clear();
  // Dropping the 14-byte file header leaves the packed DIB.
  EXPECT_TRUE(image.CREATEFROMHDIB(bmp8(3, 3).mid(14)));
  EXPECT_EQ(owner.events, QStringList{"CREATEFROMHDIB"});
  EXPECT_EQ(image.WIDTH(), 3);
  owner.events.clear();
  image.DESTROY();
  image.DESTROY();
  EXPECT_EQ(owner.events, QStringList{"DESTROY"}) << "a second DESTROY does nothing";
}

// Trailing blanks are trimmed. Icons are refused whatever the case of their name. Empty names,
// blank names and folders fail. Every attempt still reports CREATEFROMFILE.
TEST_F(ImagingTest, FileNamesKeepTheirLettersAndIconsAreRefused) {
  // The icon is a copy of the BMP, so its refusal rests on the name alone.
  ASSERT_TRUE(QFile::copy(picture, dir.filePath("Logo.ICO")));
  QDir(dir.path()).mkdir("Folder.bmp");
  struct Case {
    QString name;
    bool loads;
  } cases[] = {
      {picture, true},
      {picture + "   ", true},  // trailing blanks of a stored name
      {dir.filePath("Logo.ICO"), false},
      {dir.filePath("Logo.ICO  "), false},
      {dir.filePath("logo.ico"), false},
      {QString(), false},
      {"   ", false},
      {dir.filePath("Folder.bmp"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    Recorder owner;
    ZELPAINTLIB image(&owner);
    EXPECT_EQ(image.CREATEFROMFILE(c.name), c.loads);
    EXPECT_EQ(image.ISVALID(), c.loads);
    EXPECT_EQ(owner.events, QStringList{"CREATEFROMFILE"}) << "told whether or not a picture was loaded";
  }
}

TEST_F(ImagingTest, RotatingAnEightBitPictureSwapsInAThirtyTwoBitCopySilently) {
  Recorder owner;
  ZELPAINTLIB image(picture, &owner);
  owner.events.clear();
  const imagelib::Handle before8 = image.PDIBOBJECT();
  EXPECT_TRUE(image.ROTATEDEG(90, 0));
  EXPECT_EQ(owner.events, QStringList{"ROTATE"});
  EXPECT_EQ(image.BITPERPIXEL(), 32);
  // Turning 6 x 4 by 90 degrees gives 4 x 6.
  EXPECT_EQ(image.WIDTH(), 4);
  EXPECT_EQ(image.HEIGHT(), 6);
  EXPECT_NE(image.PDIBOBJECT(), before8);
  EXPECT_FALSE(imagelib::isValid(before8)) << "the 8-bit picture was freed";

  const imagelib::Handle before32 = image.PDIBOBJECT();
  EXPECT_TRUE(image.ROTATEDEG(90, 0));
  EXPECT_EQ(image.PDIBOBJECT(), before32) << "a 32-bit picture is turned in place";
  EXPECT_EQ(image.WIDTH(), 6);
  // Byte 14 of the 40-byte info header is the low byte of the bit-count field.
  EXPECT_EQ(image.INFOHEADER()[14], 32);
}

TEST_F(ImagingTest, AnEditWhoseCopyFailsKeepsThePicture) {
  Recorder owner;
  ZELPAINTLIB image(picture, &owner);
  owner.events.clear();
  const imagelib::Handle handle = image.PDIBOBJECT();
  imagelib::setMemoryLimit(50);  // room for the 8-bit picture, not for its 32-bit copy
  EXPECT_FALSE(image.ROTATEDEG(90, 0));
  EXPECT_FALSE(image.GRAYSCALE());
  // The limit is cleared before any check, so a failed expectation cannot leave it set for later
  // tests.
  imagelib::setMemoryLimit(0);
  EXPECT_TRUE(image.ISVALID());
  EXPECT_EQ(image.PDIBOBJECT(), handle);
  EXPECT_EQ(image.BITPERPIXEL(), 8);
  EXPECT_EQ(image.WIDTH(), 6);
  EXPECT_TRUE(owner.events.isEmpty());
}

TEST_F(ImagingTest, AnEmptyObjectDoesNothingAndTellsNothing) {
  Recorder owner;
  ZELPAINTLIB image(&owner);
  QImage target = canvas(10, 10);
  QPainter painter(&target);
  uchar colour[4] = {9, 9, 9, 9};
  EXPECT_FALSE(image.GRAYSCALE());
  EXPECT_FALSE(image.ROTATEDEG(90, 0));
  EXPECT_FALSE(image.CROP(0, 0, 1, 1));
  EXPECT_FALSE(image.USEGDI(true));
  EXPECT_FALSE(image.USEGDI());
  EXPECT_TRUE(image.ISTRANSPARENT(true)) << "the given value comes back";
  EXPECT_FALSE(image.ISTRANSPARENT());
  EXPECT_FALSE(image.GETBACKGROUNDCOLOR(colour));
  // A failed get writes nothing, so the 9s stay.
  EXPECT_EQ(colour[0], 9);
  EXPECT_EQ(image.INFOHEADER(), nullptr);
  EXPECT_EQ(image.BITMAPBITS(), nullptr);
  EXPECT_TRUE(image.HANDLE().isNull());
  EXPECT_EQ(image.ASSTRING(), QByteArray());
  EXPECT_EQ(image.COPY(24), nullptr);
  EXPECT_FALSE(image.SAVEAS(dir.filePath("x.bmp")));
  EXPECT_EQ(image.EXIFTAGCOUNT(), 0);
  image.STRETCHDRAWDC(painter, 0, 0, 10, 10);
  const QRect r(0, 0, 5, 5);
  image.STRETCHEXDRAWDCBACKGROUND(painter, &r, &r, false, colour, nullptr);
  painter.end();
  EXPECT_TRUE(painted(target).isEmpty());
  EXPECT_TRUE(owner.events.isEmpty());
}

TEST_F(ImagingTest, ConstructorsAndSettings) {
  Recorder owner;
  {
    ZELPAINTLIB fromFile(picture, &owner);
    EXPECT_EQ(owner.events, QStringList{"CREATEFROMFILE"});
    EXPECT_TRUE(fromFile.ISVALID());
  }
  owner.events.clear();
  {
    ZELPAINTLIB fromHandle(imagelib::create(5, 5, 24), &owner);
    EXPECT_EQ(owner.events, QStringList{"INITPTR"});
    EXPECT_EQ(fromHandle.WIDTH(), 5);
    EXPECT_TRUE(fromHandle.USEGDI(true));
    EXPECT_TRUE(fromHandle.USEGDI());
    EXPECT_EQ(owner.events.last(), "USEGDI");
    const uchar teal[4] = {128, 128, 0, 0};
    uchar back[4] = {};
    EXPECT_FALSE(fromHandle.HASBACKGROUNDCOLOR());
    EXPECT_TRUE(fromHandle.SETBACKGROUNDCOLOR(teal));
    EXPECT_TRUE(fromHandle.GETBACKGROUNDCOLOR(back));
    EXPECT_EQ(back[0], 128);
    // With no argument, EXIFMODEL reads -1; with an argument, it returns that value.
    EXPECT_EQ(fromHandle.EXIFMODEL(), -1);
    EXPECT_EQ(fromHandle.EXIFMODEL(2), 2);
    EXPECT_EQ(fromHandle.EXIFGETTAG("Model"), "") << "no EXIF data";
  }
  EXPECT_EQ(owner.events.last(), "USEGDI") << "destruction tells nobody";
}

TEST_F(ImagingTest, CopiesAreIndependentAndUnowned) {
  Recorder owner;
  ZELPAINTLIB image(picture, &owner);
  owner.events.clear();
  // The 8-bit picture is converted into a 24-bit copy with its own handle and no owner. INVERT on
  // the copy leaves the original's pixels alone.
  std::unique_ptr<ZELPAINTLIB> copy = image.COPY(24);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->OOWNER(), nullptr);
  EXPECT_EQ(copy->BITPERPIXEL(), 24);
  EXPECT_EQ(copy->WIDTH(), 6);
  EXPECT_NE(copy->PDIBOBJECT(), image.PDIBOBJECT());
  EXPECT_EQ(image.BITPERPIXEL(), 8);
  copy->INVERT();
  EXPECT_NE(copy->HANDLE().pixel(0, 0), image.HANDLE().pixel(0, 0));
  EXPECT_TRUE(owner.events.isEmpty());
}

TEST_F(ImagingTest, LentPagesGoBackToTheirDocument) {
  Document document;
  document.page = imagelib::createFromFile(picture);
  {
    std::unique_ptr<ZELPAINTLIB> page(document.LOCKPAGE(1));
    EXPECT_EQ(page->OMULTIPAGE(), &document);
    // Rotating an 8-bit page swaps in a 32-bit copy. That returns the lent page as unchanged and
    // clears the link, so the later DESTROY has nothing left to return.
    ASSERT_TRUE(page->ROTATEDEG(90, 0));  // the 32-bit swap hands the page back unchanged
    ASSERT_EQ(document.returned.size(), 1u);
    EXPECT_EQ(document.returned[0].first, page.get());
    EXPECT_FALSE(document.returned[0].second);
    EXPECT_EQ(page->OMULTIPAGE(), nullptr);
    EXPECT_TRUE(page->ISVALID());
    page->DESTROY();
    EXPECT_EQ(document.returned.size(), 1u) << "only once";
  }
  {
    std::unique_ptr<ZELPAINTLIB> page(document.LOCKPAGE(1));
    page.reset();  // destroyed while lent
    EXPECT_EQ(document.returned.size(), 2u);
    EXPECT_TRUE(document.lent.empty());
  }
  // The page belongs to the test, so it is freed here to keep the live count even.
  imagelib::deleteImage(document.page);
}

TEST_F(ImagingTest, StringEncodingFollowsTheFormatName) {
  struct Case {
    const char* name;
    int code;
  } cases[] = {{"BMP", 0}, {"ICO", 1}, {"JPG", 2}, {"JPEG", 2}, {"PCX", 10}, {"PNG", 13},
               {"TIF", 18}, {"TIFF", 18}, {"GIF", 25}, {"J2K", 30}, {"JP2", 30}, {"WEBP", 0}, {"", 0}};
  // Unknown names and the empty name give 0, the same code as BMP.
  for (const Case& c : cases) EXPECT_EQ(ZELPAINTLIB::formatCode(c.name), c.code) << c.name;

  Recorder owner;
  ZELPAINTLIB image(picture, &owner);
  EXPECT_EQ(image.ASSTRINGFILEFORMAT(), "BMP");
  EXPECT_TRUE(image.ASSTRING().startsWith("BM"));
  // The name is stored upper-cased and chooses how the next ASSTRING encodes the picture.
  EXPECT_EQ(image.ASSTRINGFILEFORMAT("jpeg"), "JPEG");
  const QByteArray jpeg = image.ASSTRING();
  EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
  image.ASSTRINGFILEFORMAT("png");
  const QByteArray png = image.ASSTRING();
  EXPECT_TRUE(png.startsWith("\x89PNG"));

  owner.events.clear();
  ZELPAINTLIB other(&owner);
  // Given bytes, ASSTRING loads a picture from them and reports CREATEFROMPTR; the bytes it
  // returns are the ones given.
  EXPECT_EQ(other.ASSTRING(png), png);
  EXPECT_EQ(owner.events, QStringList{"CREATEFROMPTR"});
  EXPECT_EQ(other.WIDTH(), 6);
  EXPECT_EQ(other.HANDLE().pixel(5, 3), image.HANDLE().pixel(5, 3));
}

TEST_F(ImagingTest, FitToWindowShrinksButNeverEnlarges) {
  // The client is taken one pixel larger each way. Only a larger picture is scaled down, keeping
  // its aspect. 400 x 300 into 200 x 100 is limited by height: 400 x 100 / 300 = 133. 50 x 400
  // into 100 x 100 gives 12 x 100. 5000 x 2 would give 100 x 0.04, which is kept at 1.
  struct Case {
    QSize picture, client, drawn;
  } cases[] = {
      {{400, 300}, {199, 99}, {133, 100}},
      {{200, 100}, {199, 99}, {200, 100}},
      {{100, 50}, {800, 600}, {100, 50}},
      {{50, 400}, {99, 99}, {12, 100}},
      {{5000, 2}, {99, 99}, {100, 1}},  // never fitted to nothing
      {{1, 30000}, {19, 99}, {1, 100}},
  };
  for (const Case& c : cases) EXPECT_EQ(imaging::fitDrawSize(c.picture, c.client), c.drawn);

  QImage red(400, 300, QImage::Format_RGB32);
  red.fill(Qt::red);
  ZELPAINTLIB image(imagelib::createFromImage(red));
  QWidget window;
  window.resize(199, 99);
  QImage target = canvas(300, 300);
  QPainter painter(&target);
  image.SHOWFITTOWINDOWINDC(&window, painter);
  painter.end();
  // The red picture lands at the origin with the 133 x 100 size from the first case.
  EXPECT_EQ(painted(target), QRect(0, 0, 133, 100));
}

namespace {
// A window that shows its picture fitted, as the image viewer does.
class FitWindow : public QWidget {
 public:
  ZELPAINTLIB* image = nullptr;
  // Clears to white so that painted() sees only the picture. SHOWFITTOWINDOW draws only inside a
  // paint.
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::white);
    image->SHOWFITTOWINDOW(this);
  }
};
}  // namespace

TEST_F(ImagingTest, WindowMembersDrawWhileTheWindowPaints) {
  QImage blue(60, 30, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  ZELPAINTLIB image(imagelib::createFromImage(blue));
  FitWindow window;
  window.image = &image;
  window.resize(29, 99);
  // grab() runs paintEvent. 60 x 30 into 30 x 100 is limited by width, giving 30 x 15.
  const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Fitted into 30 x 100 (one pixel more than the window), so the last column falls outside.
  EXPECT_EQ(painted(shot), QRect(0, 0, 29, 15));
  image.SHOW(&window);  // outside a paint: nothing happens
}

TEST_F(ImagingTest, StretchDrawFillsTheRectangle) {
  ZELPAINTLIB image(picture);
  image.USEGDI(false);
  QImage target = canvas(40, 40);
  QPainter painter(&target);
  // With USEGDI off, the picture is scaled to fill exactly the 20 x 10 rectangle at (5, 7).
  image.STRETCHDRAWDC(painter, 5, 7, 20, 10);
  painter.end();
  EXPECT_EQ(painted(target), QRect(5, 7, 20, 10));
}

TEST_F(ImagingTest, ScreenCaptureAreaIsCutToTheScreen) {
  const QSize screen(1024, 768);
  // The area is cut to the screen. On 1024 x 768, (1000, 700)-(1200, 900) keeps 24 x 68. A second
  // corner that is not right of and below the first gives an empty area.
  EXPECT_EQ(imaging::screenCaptureRect(-10, -10, 100, 100, screen), QRect(0, 0, 100, 100));
  EXPECT_EQ(imaging::screenCaptureRect(1000, 700, 1200, 900, screen), QRect(1000, 700, 24, 68));
  EXPECT_TRUE(imaging::screenCaptureRect(50, 50, 50, 80, screen).isEmpty());
  EXPECT_TRUE(imaging::screenCaptureRect(60, 60, 10, 10, screen).isEmpty());
  Recorder owner;
  ZELPAINTLIB image(&owner);
  // An empty area fails but is still reported to the owner.
  EXPECT_FALSE(image.CREATEFROMSCREEN(60, 60, 10, 10));
  EXPECT_EQ(owner.events, QStringList{"CREATEFROMSCREEN"});
  EXPECT_FALSE(image.CREATEFROMRESOURCENAME("NOSUCHBITMAP"));
}

// The data offset is 14 plus the header plus the colour table. That gives 54 for 24-bit, 14 + 40 +
// 256 x 4 = 1078 for 8-bit, 118 when only 16 colours are used, and 62 for 1-bit. A 12-byte core
// header with 16 three-byte entries gives 74, and three bit-field masks give 66.
TEST_F(ImagingTest, BmpWriterOffsetsAndFilesThatOthersOpen) {
  // Offset 16 of the info header is the compression field.
  auto withCompression = [](QByteArray dib, quint32 compression) {
    qToLittleEndian<quint32>(compression, dib.data() + 16);
    return dib;
  };
  QByteArray core4;  // 12-byte header, 16 three-byte entries, 4 x 2 pixels
  fixtures::put32(core4, 12);
  fixtures::put16(core4, 4);
  fixtures::put16(core4, 2);
  fixtures::put16(core4, 1);
  fixtures::put16(core4, 4);
  for (int i = 0; i < 16; ++i) core4 += QByteArray(3, char(i * 16));
  // Two rows of four 4-bit pixels, each row padded to four bytes.
  core4 += QByteArray("\x01\x23\0\0\x45\x67\0\0", 8);
  QByteArray bitfields = withCompression(
      fixtures::packedDib(3, 2, 32, {}, [](int x, int y) { return qRgba(x * 80, y * 100, 50, 255); }), 3);
  // The masks go straight after the 40-byte header, ahead of the pixels.
  bitfields.insert(40, QByteArray("\0\0\xFF\0" "\0\xFF\0\0" "\xFF\0\0\0", 12));  // red, green, blue masks

  struct Case {
    const char* name;
    QByteArray dib;
    quint32 offBits;
    int width, height;
  } cases[] = {
      {"24-bit", fixtures::packedDib(5, 3, 24, {}, [](int x, int) { return qRgb(x * 40, 0, 0); }), 54, 5, 3},
      {"8-bit", fixtures::packedDib(5, 3, 8, greyRamp(256), [](int x, int) { return quint32(x); }), 1078, 5, 3},
      {"8-bit, 16 used", fixtures::packedDib(5, 3, 8, greyRamp(16), [](int x, int) { return quint32(x); }, 16), 118, 5, 3},
      {"1-bit", fixtures::packedDib(9, 2, 1, {qRgb(0, 0, 0), qRgb(255, 255, 255)}, [](int x, int) { return quint32(x % 2); }), 62, 9, 2},
      {"4-bit core", core4, 74, 4, 2},
      {"32-bit bit fields", bitfields, 66, 3, 2},
      {"block longer than the bitmap", fixtures::packedDib(5, 3, 24, {}, [](int, int) { return qRgb(1, 2, 3); }) + QByteArray(7, 'x'), 54, 5, 3},
  };
  QStringList paths;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString("scan%1.bmp").arg(paths.size()));
    ASSERT_TRUE(imaging::WRITEDIBBMP(c.dib, path));
    paths << path;
    const QByteArray file = testutil::readFile(path);
    // The file is always the block plus the 14-byte file header, with nothing trimmed.
    ASSERT_EQ(file.size(), c.dib.size() + 14);
    EXPECT_TRUE(file.startsWith("BM"));
    EXPECT_EQ(qFromLittleEndian<quint32>(file.constData() + 2), quint32(file.size()));
    EXPECT_EQ(qFromLittleEndian<quint32>(file.constData() + 6), 0u);
    EXPECT_EQ(qFromLittleEndian<quint32>(file.constData() + 10), c.offBits);
    EXPECT_EQ(file.mid(14), c.dib);
    const QImage qt(path);
    EXPECT_EQ(qt.size(), QSize(c.width, c.height));
  }
  // Debian's PIL opens every file as a BMP of the right size.
  const auto result = testutil::run(testutil::debianPython(),
                                    QStringList{"-c",
                                                "import sys\n"
                                                "from PIL import Image\n"
                                                "for p in sys.argv[1:]:\n"
                                                "    im = Image.open(p); im.load()\n"
                                                "    print(im.format, im.size[0], im.size[1])\n"} +
                                        paths);
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  // One output line per path, in the order the cases were written.
  const QStringList lines = QString::fromUtf8(result.out).trimmed().split('\n');
  ASSERT_EQ(lines.size(), int(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(lines[int(i)], QString("BMP %1 %2").arg(cases[i].width).arg(cases[i].height)) << cases[i].name;
}

// Bad input or a failed write leaves an existing file whole and creates no new one. Nothing named
// scan.bmp. with a suffix is left in the folder.
TEST_F(ImagingTest, BmpWriterReplacesAndFailsWithoutLeavingAFile) {
  const QByteArray dib = fixtures::packedDib(2, 2, 24, {}, [](int, int) { return qRgb(9, 9, 9); });
  const QString path = dir.filePath("scan.bmp");
  ASSERT_TRUE(testutil::writeFile(path, "old contents"));
  ASSERT_TRUE(imaging::WRITEDIBBMP(dib, path));
  EXPECT_EQ(testutil::readFile(path).size(), dib.size() + 14);

  QByteArray oddHeader = dib;
  // A header-size field of 20 makes the block unusable.
  qToLittleEndian<quint32>(20, oddHeader.data());
  QByteArray tableTooLong = dib;
  // Offset 32 is the colours-used field; 1000 four-byte entries run past the end of the block.
  qToLittleEndian<quint32>(1000, tableTooLong.data() + 32);
  const std::pair<const char*, QByteArray> unusable[] = {
      {"empty block", QByteArray()},
      {"header of 20 bytes", oddHeader},
      {"header longer than the block", dib.left(30)},
      {"colour table past the block", tableTooLong},
  };
  for (const auto& [what, bad] : unusable) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(imaging::WRITEDIBBMP(bad, path));
    EXPECT_EQ(testutil::readFile(path).size(), dib.size() + 14) << "the existing file stays whole";
    EXPECT_FALSE(imaging::WRITEDIBBMP(bad, dir.filePath("new.bmp")));
    EXPECT_FALSE(QFile::exists(dir.filePath("new.bmp")));
  }
  const QString nowhere = dir.filePath("no/such/folder/scan.bmp");
  EXPECT_FALSE(imaging::WRITEDIBBMP(dib, nowhere));
  EXPECT_FALSE(QFile::exists(nowhere));
  EXPECT_FALSE(imaging::WRITEDIBBMP(dib, QString()));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter("scan.bmp.").size(), 0)
      << "no temporary left behind";
  // The same offset the writer put in the 24-bit file.
  EXPECT_EQ(imaging::dibFileOffBits(dib), 54u);
}
