/*
 * Tests TCONTROL, a frame picture whose key-coloured pixels let everything painted beneath it show
 * through. A frame gets the other canvas pictures and texts from its FrameOwner, by slot
 * descriptor and control, and draws them under its own picture. The tests also cover fitting and
 * turning the frame's picture, picking its file with a fallback into the data folder's assets, and
 * freeing the picture it holds. The fixture points the data folder at a temporary directory for
 * each test.
 */
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

#include "canvas/framepicture.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "imaging/acontrol.h"
#include "support/testutil.h"

using namespace canvas;
using layouts::Descriptor;

namespace {

// The key colour: frame pixels of exactly this colour are see-through.
constexpr QRgb kKey = qRgb(220, 196, 223);
constexpr QRgb kGround = qRgb(0, 128, 255);
constexpr QRgb kFrameRed = qRgb(200, 0, 0);

QImage solid(int w, int h, QRgb c) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(c);
  return img;
}

// A picture with a border of `border` pixels in `colour` and a key-colour middle.
QImage framed(int w, int h, int border, QRgb colour) {
  QImage img = solid(w, h, colour);
  for (int y = border; y < h - border; ++y)
    for (int x = border; x < w - border; ++x) img.setPixel(x, y, kKey);
  return img;
}

// A picture descriptor with byte 72 set to the layer, byte 73 to 'B' when fitted and 'S'
// otherwise, and byte 74 to 'T' for a frame.
Descriptor picture(char layer, bool frame, bool fit = false) {
  Descriptor d = Descriptor::newImage(0, 0);
  d.set(72, layer);
  d.set(73, fit ? 'B' : 'S');
  if (frame) d.set(74, 'T');
  return d;
}

// A designer stand-in: a canvas widget holding the slots a frame reads.
struct TestCanvas : QWidget, FrameOwner {
  TestCanvas() { resize(300, 200); }
  // Slots 0 to 42; at() throws std::out_of_range for any other slot number.
  std::array<Descriptor, 43> descriptors;
  std::array<QWidget*, 43> controls{};
  QStringList calls;
  // METADESC paints this green square, so a pixel of the frame can show where a rotatable text was
  // drawn.
  QRect descArea{140, 90, 10, 10};

  int NENDX() const override { return width(); }
  int NTOPY() const override { return height(); }
  Descriptor slotDescriptor(int n) const override { return descriptors.at(n); }
  QWidget* slotControl(int n) const override { return controls.at(n); }
  // Records the slot in `calls`, so the test can check the order in which texts are drawn.
  void METADESC(QWidget*, int slot, QPainter& dc) override {
    calls << QStringLiteral("D%1").arg(slot);
    dc.fillRect(descArea, QColor(0, 220, 0));
  }
  void METARICH(QWidget*, int slot, QPainter&) override { calls << QStringLiteral("R%1").arg(slot); }
  void put(int n, const Descriptor& d, QWidget* control) {
    descriptors.at(n) = d;
    controls.at(n) = control;
  }
};

void press(QWidget& w, Qt::MouseButton button) {
  // A left or right press at local point (5, 5), sent straight to the widget without an event
  // loop.
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), button, button, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

class FramePictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    files::setDataFolder(dir.path());
    // The assets folder is where FILENAME looks for a picture it cannot find at the given path.
    QDir(dir.path()).mkpath("assets");
  }
  QString file(const QString& name, const QImage& img) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(img.save(path, "BMP"));
    return path;
  }
  QTemporaryDir dir;
};

TEST_F(FramePictureTest, KeyColouredMiddleShowsWhatLiesBeneath) {
  TestCanvas canvas;
  const quint32 style = imaging::WS_CHILD | imaging::WS_BORDER;
  // The background, an ordinary picture over it, a rotatable text and two frames.
  imaging::ACONTROL background(&canvas, 4142, QRect(20, 20, 260, 160), style);
  ASSERT_TRUE(background.FILENAME(file("ground.bmp", solid(50, 50, kGround))));
  imaging::ACONTROL yellow(&canvas, 4104, QRect(110, 120, 30, 20), style);
  ASSERT_TRUE(yellow.FILENAME(file("yellow.bmp", solid(8, 8, qRgb(255, 255, 0)))));
  // Besides the parent, a frame takes the FrameOwner it reads slots from.
  TCONTROL frameA(&canvas, &canvas, 4701, QRect(100, 60, 102, 82), style);
  frameA.FILENAME(file("frameA.bmp", framed(100, 80, 10, kFrameRed)));
  TCONTROL frameB(&canvas, &canvas, 4702, QRect(150, 70, 60, 60), style);
  frameB.FILENAME(file("frameB.bmp", framed(60, 60, 5, qRgb(0, 0, 200))));
  QWidget textA(&canvas), textB(&canvas), richA(&canvas), richB(&canvas);

  canvas.put(1, picture('O', true), &frameA);
  canvas.put(2, picture('O', true), &frameB);
  canvas.put(3, picture('O', false), &yellow);
  canvas.put(42, picture('B', false), &background);
  canvas.put(4, Descriptor::newRotText(0, 0, layouts::Turn::Right), &textA);
  canvas.put(6, Descriptor::newRotText(0, 0, layouts::Turn::Left), &textB);
  canvas.put(5, Descriptor::newTextBlock(0, 0), &richA);
  canvas.put(7, Descriptor::newTextBlock(0, 0), &richB);
  canvas.put(8, picture('O', false), nullptr);  // a slot without control is passed over

  // grab() paints the frame, and with it everything beneath it, so the call order is read
  // afterwards.
  const QImage a = frameA.grab().toImage();
  // Texts after pictures: rotatable texts from the last slot, rich texts from the first.
  EXPECT_EQ(canvas.calls, QStringList({"D6", "D4", "R5", "R7"}));
  EXPECT_EQ(a.pixel(5, 5), kFrameRed);            // the frame's own border
  // With the one-pixel border, frame pixel (30, 30) is canvas point (130, 90): only the background
  // lies there. Pixel (44, 36) is (144, 96), inside descArea; (52, 41) is (152, 101), inside frame
  // B's 5-pixel blue border.
  EXPECT_EQ(a.pixel(30, 30), kGround);            // the background through the middle
  EXPECT_EQ(a.pixel(25, 65), qRgb(255, 255, 0));  // the picture beneath, where it stands
  EXPECT_EQ(a.pixel(44, 36), qRgb(0, 220, 0));    // the rotatable text's paint
  EXPECT_EQ(a.pixel(52, 41), qRgb(0, 0, 200));    // the other frame's border
  EXPECT_EQ(a.pixel(0, 0), qRgb(0, 0, 0));        // one-pixel border of the control

  // A frame does not draw itself beneath itself.
  const QImage b = frameB.grab().toImage();
  EXPECT_EQ(b.pixel(30, 30), kGround);
  EXPECT_EQ(b.pixel(2, 30), qRgb(0, 0, 200));

  // The ordinary picture's drawing mode is put back after the frame borrowed it.
  EXPECT_TRUE(yellow.IMAGE().USEGDI());
}

TEST_F(FramePictureTest, MissingPictureFilesAreSkippedBeneathTheFrame) {
  TestCanvas canvas;
  imaging::ACONTROL background(&canvas, 4142, QRect(20, 20, 260, 160), imaging::WS_CHILD);
  const QString ground = file("ground.bmp", solid(10, 10, kGround));
  ASSERT_TRUE(background.FILENAME(ground));
  TCONTROL frame(&canvas, &canvas, 4701, QRect(100, 60, 102, 82));
  frame.FILENAME(file("frame.bmp", framed(100, 80, 10, kFrameRed)));
  canvas.put(1, picture('O', true), &frame);
  canvas.put(2, picture('B', false), &background);
  EXPECT_EQ(frame.grab().toImage().pixel(30, 30), kGround);
  ASSERT_TRUE(QFile::remove(ground));
  // After the background's file is deleted, white shows where it stood, so what lies beneath is
  // read from its file again on each paint.
  EXPECT_EQ(frame.grab().toImage().pixel(30, 30), qRgb(255, 255, 255));
}

TEST_F(FramePictureTest, FittedFrameIsReducedButNeverEnlarged) {
  TestCanvas canvas;
  TCONTROL frame(&canvas, &canvas, 4701, QRect(10, 10, 102, 102));
  canvas.put(1, picture('O', true, true), &frame);
  frame.FILENAME(file("wide.bmp", solid(400, 200, kFrameRed)));
  // The 102 × 102 frame has a 100 × 100 client area, so the 400 × 200 picture is reduced to 100 ×
  // 50.
  frame.IMAGEFIT(true);
  QImage shot = frame.grab().toImage();
  // The fitted picture starts at the top of the client area rather than being centred.
  EXPECT_EQ(shot.pixel(51, 30), kFrameRed);
  EXPECT_EQ(shot.pixel(51, 49), kFrameRed);
  EXPECT_EQ(shot.pixel(51, 53), qRgb(255, 255, 255));  // the canvas below the 100 x 50 picture

  // A 50 × 40 picture is smaller than the box, so it keeps its own size.
  frame.FILENAME(file("small.bmp", solid(50, 40, kFrameRed)));
  shot = frame.grab().toImage();
  EXPECT_EQ(shot.pixel(45, 35), kFrameRed);
  EXPECT_EQ(shot.pixel(55, 20), qRgb(255, 255, 255));
  EXPECT_EQ(shot.pixel(20, 45), qRgb(255, 255, 255));

  // Stretched, the same picture fills the client area.
  frame.IMAGEFIT(false);
  shot = frame.grab().toImage();
  // Pixel (95, 95) is red only if the stretched picture fills the whole client area.
  EXPECT_EQ(shot.pixel(95, 95), kFrameRed);
}

TEST_F(FramePictureTest, TurnedFittedFrameUsesTheUnturnedSizeForItsBox) {
  TestCanvas canvas;
  TCONTROL frame(&canvas, &canvas, 4701, QRect(10, 10, 102, 102));
  QImage pic = solid(400, 200, kFrameRed);
  for (int y = 0; y < 200; ++y)
    for (int x = 200; x < 400; ++x) pic.setPixel(x, y, qRgb(0, 0, 200));
  frame.FILENAME(file("turn.bmp", pic));
  frame.IMAGEFIT(true);
  // A turn of 90 turns the red left half to the top; the box still comes from the unturned 400 ×
  // 200, so the result fits 100 × 50.
  frame.ROTATION(90);
  const QImage shot = frame.grab().toImage();
  // The turned picture (red on top, blue below) squeezed into 100 x 50.
  EXPECT_EQ(shot.pixel(50, 10), kFrameRed);
  EXPECT_EQ(shot.pixel(50, 40), qRgb(0, 0, 200));
  EXPECT_EQ(shot.pixel(50, 60), qRgb(255, 255, 255));
}

TEST_F(FramePictureTest, FileNameFallsBackToTheImageLibraryAndKeepsTheOldOneOtherwise) {
  gui::ScriptedAsker asker;
  TestCanvas canvas;
  TCONTROL frame(&canvas, &canvas, 4701, QRect(10, 10, 50, 50));
  // No picture yet, so the width is 0.
  EXPECT_EQ(frame.IMAGEWIDTH(), 0);

  file("assets/Border.BMP", solid(12, 8, kFrameRed));
  // The given path does not exist, so the file name is looked up in the assets folder ignoring
  // letter case, and the found path is what gets stored.
  const QString stored = frame.FILENAME("C:\\Layouts\\old place\\border.bmp");
  EXPECT_EQ(stored, files::dataFolder() + "assets/Border.BMP");
  EXPECT_EQ(frame.FILENAME(), stored);
  EXPECT_EQ(frame.IMAGEWIDTH(), 12);

  // Found nowhere: silently nothing.
  EXPECT_EQ(frame.FILENAME("/nowhere/else.bmp"), stored);
  EXPECT_TRUE(asker.asked.empty());

  // There but not a picture: the warning, and nothing changes.
  ASSERT_TRUE(testutil::writeFile(dir.filePath("bad.bmp"), "BM not really"));
  asker.answer(gui::Ok);
  EXPECT_EQ(frame.FILENAME("bad.bmp"), stored);
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].caption, "Invalid image file");
  EXPECT_EQ(asker.asked[0].text, "File chosen is invalid for use as frame image.");
  EXPECT_EQ(frame.IMAGEWIDTH(), 12);

  // Too large to load: the size is the reason given, and nothing changes.
  ASSERT_TRUE(testutil::writeBlankBmp(dir.filePath("wall.bmp"), 9000, 9000));
  EXPECT_EQ(frame.FILENAME("wall.bmp"), stored);
  ASSERT_EQ(asker.asked.size(), 2u);
  EXPECT_EQ(asker.asked[1].caption, "Picture too large");
  EXPECT_TRUE(asker.asked[1].text.contains("wall.bmp"));
  EXPECT_EQ(frame.IMAGEWIDTH(), 12);

  // A name that exists is stored as given.
  file("own.bmp", solid(3, 3, kFrameRed));
  // A name relative to the data folder that exists is kept as typed.
  EXPECT_EQ(frame.FILENAME("own.bmp"), "own.bmp");
  EXPECT_EQ(frame.IMAGEWIDTH(), 3);
}

TEST_F(FramePictureTest, CreationLoadsWithoutNamingAndRightButtonDisables) {
  TestCanvas canvas;
  const QString pic = file("made.bmp", solid(7, 5, kFrameRed));
  // Counts pictures held by imagelib, to show that the frame frees its picture.
  const int before = imagelib::liveCount();
  {
    TCONTROL frame(&canvas, &canvas, 4701, QRect(10, 10, 50, 50), imaging::WS_CHILD | imaging::WS_BORDER, pic);
    EXPECT_EQ(frame.IMAGEWIDTH(), 7);
    EXPECT_EQ(imagelib::bitCount(frame.PBITMAP()), 32);
    // A picture loaded by the constructor does not set the stored file name.
    EXPECT_TRUE(frame.FILENAME().isEmpty());
    frame.show();
    press(frame, Qt::LeftButton);
    EXPECT_TRUE(frame.isEnabled());
    // A right-button press disables the frame; a left-button press does not.
    press(frame, Qt::RightButton);
    EXPECT_FALSE(frame.isEnabled());
  }
  EXPECT_EQ(imagelib::liveCount(), before) << "the held picture is freed with the frame";
}

}  // namespace
