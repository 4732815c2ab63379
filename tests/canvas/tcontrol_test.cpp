#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "canvas/frameowner.h"
#include "canvas/tcontrol.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "imaging/acontrol.h"
#include "support/testutil.h"
#include "support/picturefolder.h"

using namespace canvas;

namespace {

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

// A designer stand-in: the canvas it renders is a few coloured rectangles.
struct TestCanvas : QWidget, FrameOwner {
  TestCanvas() { resize(300, 200); }
  QList<QPair<QRect, QRgb>> shown;
  QList<const QWidget*> leftOut;

  int NENDX() const override { return width(); }
  int NTOPY() const override { return height(); }
  void RENDERBENEATH(QPainter& dc, const QWidget* frame) override {
    leftOut << frame;
    for (const auto& [r, c] : shown) dc.fillRect(r, QColor(c));
  }
};

void press(QWidget& w, Qt::MouseButton button) {
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), button, button, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

class FramePictureTest : public PictureFolder {};

TEST_F(FramePictureTest, KeyColouredMiddleShowsWhatLiesBeneath) {
  TestCanvas canvas;
  const quint32 style = imaging::WS_CHILD | imaging::WS_BORDER;
  // A background, a picture over it and a text, as the owner renders them.
  canvas.shown = {{QRect(20, 20, 260, 160), kGround},
                  {QRect(110, 120, 30, 20), qRgb(255, 255, 0)},
                  {QRect(140, 90, 10, 10), qRgb(0, 220, 0)}};
  TCONTROL frame(&canvas, &canvas, 4701, QRect(100, 60, 102, 82), style);
  frame.FILENAME(file("frameA.bmp", framed(100, 80, 10, kFrameRed)));

  const QImage a = frame.grab().toImage();
  // The owner rendered everything but this frame.
  EXPECT_EQ(canvas.leftOut, QList<const QWidget*>{&frame});
  EXPECT_EQ(a.pixel(5, 5), kFrameRed);            // the frame's own border
  EXPECT_EQ(a.pixel(30, 30), kGround);            // the background through the middle
  EXPECT_EQ(a.pixel(25, 65), qRgb(255, 255, 0));  // the picture beneath, where it stands
  EXPECT_EQ(a.pixel(44, 36), qRgb(0, 220, 0));    // the text beneath
  EXPECT_EQ(a.pixel(0, 0), qRgb(0, 0, 0));        // one-pixel border of the control
  // Exactly beneath: the client pixel at (1, 1) of the control is canvas pixel (101, 61).
  canvas.shown = {{QRect(0, 0, 300, 200), kGround}, {QRect(111, 71, 1, 1), qRgb(255, 255, 0)}};
  const QImage b = frame.grab().toImage();
  EXPECT_EQ(b.pixel(11, 11), qRgb(255, 255, 0));
  EXPECT_EQ(b.pixel(12, 11), kGround);
  EXPECT_EQ(b.pixel(11, 12), kGround);
}

TEST_F(FramePictureTest, FittedFrameIsReducedButNeverEnlarged) {
  TestCanvas canvas;
  TCONTROL frame(&canvas, &canvas, 4701, QRect(10, 10, 102, 102));
  frame.FILENAME(file("wide.bmp", solid(400, 200, kFrameRed)));
  frame.IMAGEFIT(true);
  QImage shot = frame.grab().toImage();
  EXPECT_EQ(shot.pixel(51, 30), kFrameRed);
  EXPECT_EQ(shot.pixel(51, 49), kFrameRed);
  EXPECT_EQ(shot.pixel(51, 53), qRgb(255, 255, 255));  // the canvas below the 100 x 50 picture

  frame.FILENAME(file("small.bmp", solid(50, 40, kFrameRed)));
  shot = frame.grab().toImage();
  EXPECT_EQ(shot.pixel(45, 35), kFrameRed);
  EXPECT_EQ(shot.pixel(55, 20), qRgb(255, 255, 255));
  EXPECT_EQ(shot.pixel(20, 45), qRgb(255, 255, 255));

  // Stretched, the same picture fills the client area.
  frame.IMAGEFIT(false);
  shot = frame.grab().toImage();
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
  EXPECT_EQ(frame.IMAGEWIDTH(), 0);

  file("assets/Border.BMP", solid(12, 8, kFrameRed));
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
  EXPECT_EQ(frame.FILENAME("own.bmp"), "own.bmp");
  EXPECT_EQ(frame.IMAGEWIDTH(), 3);
}

TEST_F(FramePictureTest, CreationLoadsWithoutNamingAndRightButtonDisables) {
  TestCanvas canvas;
  const QString pic = file("made.bmp", solid(7, 5, kFrameRed));
  const int before = imagelib::liveCount();
  {
    TCONTROL frame(&canvas, &canvas, 4701, QRect(10, 10, 50, 50), imaging::WS_CHILD | imaging::WS_BORDER, pic);
    EXPECT_EQ(frame.IMAGEWIDTH(), 7);
    EXPECT_EQ(imagelib::bitCount(frame.PBITMAP()), 32);
    EXPECT_TRUE(frame.FILENAME().isEmpty());
    frame.show();
    press(frame, Qt::LeftButton);
    EXPECT_TRUE(frame.isEnabled());
    press(frame, Qt::RightButton);
    EXPECT_FALSE(frame.isEnabled());
  }
  EXPECT_EQ(imagelib::liveCount(), before) << "the held picture is freed with the frame";
}

}  // namespace
