// A picture drawn from its slot alone - the stored file name and descriptor - with no
// picture control made: stretched, fitted, turned, combined by its layer, found in the
// image library, and read from disk once while the file stays as it is.

#include <QApplication>
#include <QWidget>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "render/picturedraw.h"
#include "draw/picturecache.h"
#include "draw/picturerun.h"
#include "files/datafolder.h"

using namespace designers;
using layouts::Descriptor;

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0), kBlue = qRgb(0, 0, 255), kGreen = qRgb(0, 160, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255), kKey = qRgb(220, 196, 223);

// Left half red, right half blue: a quarter turn shows which way it went.
QImage halves(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(kBlue);
  QPainter(&img).fillRect(0, 0, w / 2, h, QColor(kRed));
  return img;
}

class PictureDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    files::setDataFolder(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("assets"));
  }
  QString save(const QString& name, const QImage& img) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(img.save(path, "BMP"));
    return path;
  }
  // The slot drawn into a 120 x 120 canvas filled with `under`, its box at (10, 10) 102 x 82
  // (100 x 80 inside the border).
  QImage drawn(const Descriptor& d, const QString& text, QRgb under = kGreen) {
    layouts::Slot slot;
    slot.descriptor = d;
    slot.text = text;
    QImage canvas(120, 120, QImage::Format_RGB32);
    canvas.fill(under);
    QPainter p(&canvas);
    drawPictureSlot(p, slot, QRect(10, 10, 102, 82), CopyContext{0});
    return canvas;
  }
  static Descriptor picture(char layer = 'O', char fit = 'S', bool frame = false, int quarterTurns = 0) {
    Descriptor d = Descriptor::newImage(0, 0);
    d.setLayer(layouts::Layer(layer));
    d.set(73, fit);
    if (frame) d.set(74, 'T');
    for (int i = 0; i < quarterTurns; ++i) d.rotate();
    return d;
  }
  QTemporaryDir dir;
};

TEST_F(PictureDraw, EachKindOfPictureDrawsFromItsSlotWithNoWidget) {
  const QWidgetList before = QApplication::allWidgets();
  const QSet<QWidget*> widgetsBefore(before.begin(), before.end());
  const QString halvesFile = save("halves.bmp", halves(40, 20));
  QImage keyed(40, 20, QImage::Format_RGB32);
  keyed.fill(kKey);
  QPainter(&keyed).fillRect(0, 0, 40, 4, QColor(kRed));
  const QString keyedFile = save("keyed.bmp", keyed);
  const QString whiteFile = save("white.bmp", [] {
    QImage w(40, 20, QImage::Format_RGB32);
    w.fill(kWhite);
    return w;
  }());
  save("assets/library.bmp", halves(40, 20));
  const QString notAPicture = dir.filePath("notapicture.bmp");
  {
    QFile f(notAPicture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
  }

  struct Case {
    const char* what;
    Descriptor d;
    QString file;
    // Expected colours at canvas points.
    std::vector<std::pair<QPoint, QRgb>> expect;
  };
  const std::vector<Case> cases = {
      {"stretched over the box inside the border", picture(), halvesFile,
       {{{11, 11}, kRed}, {{110, 90}, kBlue}, {{10, 10}, kGreen}, {{111, 91}, kGreen}}},
      {"fitted at its own size, never enlarged", picture('O', 'B'), halvesFile,
       {{{11, 11}, kRed}, {{50, 30}, kBlue}, {{52, 11}, kGreen}, {{11, 32}, kGreen}}},
      {"turned a quarter clockwise: the left half on top", picture('O', 'S', false, 1), halvesFile,
       {{{60, 15}, kRed}, {{60, 85}, kBlue}}},
      {"turned and fitted by its turned size", picture('O', 'B', false, 1), halvesFile,
       {{{15, 11}, kRed}, {{15, 50}, kBlue}, {{32, 20}, kGreen}}},
      {"a frame leaves its key colour see-through", picture('O', 'S', true), keyedFile,
       {{{60, 12}, kRed}, {{60, 60}, kGreen}}},
      {"a background picture is combined into what lies beneath", picture('B'), whiteFile,
       {{{60, 50}, kGreen}}},
      {"a name found only in the image library", picture(), QStringLiteral("C:\\elsewhere\\library.bmp"),
       {{{11, 11}, kRed}, {{110, 90}, kBlue}}},
      {"a name found nowhere draws nothing", picture(), QStringLiteral("missing.bmp"), {{{60, 50}, kGreen}}},
      {"a file that is no picture draws nothing", picture(), notAPicture, {{{60, 50}, kGreen}}},
  };
  for (const Case& c : cases) {
    const QImage img = drawn(c.d, c.file);
    for (const auto& [at, colour] : c.expect)
      EXPECT_EQ(img.pixel(at), colour) << c.what << " at " << at.x() << "," << at.y();
  }
  // Drawing made no widget (a test run before, in this process, may have left its own).
  const QWidgetList after = QApplication::allWidgets();
  EXPECT_TRUE(QSet<QWidget*>(after.begin(), after.end()) == widgetsBefore);
}

TEST_F(PictureDraw, AFileIsReadOnceUntilItIsWrittenAgain) {
  const QString file = save("once.bmp", halves(40, 20));
  const int before = draw::PictureCache::made();
  EXPECT_EQ(drawn(picture(), file).pixel(11, 11), kRed);
  EXPECT_EQ(drawn(picture(), file).pixel(11, 11), kRed);
  EXPECT_EQ(draw::PictureCache::made(), before + 1) << "the second paint read the file again";
  // Written again (another size, so the change shows whatever the clock's grain): the new picture.
  QImage blue(30, 30, QImage::Format_RGB32);
  blue.fill(kBlue);
  save("once.bmp", blue);
  EXPECT_EQ(drawn(picture(), file).pixel(11, 11), kBlue);
  // A turn is another picture of the same file.
  EXPECT_EQ(drawn(picture('O', 'S', false, 1), file).pixel(11, 11), kBlue);
  EXPECT_EQ(draw::PictureCache::made(), before + 3);
}

TEST_F(PictureDraw, APrintRunFindsItsFilesOnceAndTheNextRunLooksAgain) {
  const QString own = save("run.bmp", halves(40, 20));
  save("assets/runlibrary.bmp", halves(40, 20));
  const QString library = QStringLiteral("C:\\elsewhere\\runlibrary.bmp");
  {
    draw::PictureRun run;
    EXPECT_EQ(drawn(picture(), own).pixel(11, 11), kRed);
    EXPECT_EQ(drawn(picture(), library).pixel(110, 90), kBlue);
    // The run's later copies draw what its first found, without looking at the disk again.
    ASSERT_TRUE(QFile::remove(own));
    ASSERT_TRUE(QFile::remove(dir.filePath("assets/runlibrary.bmp")));
    EXPECT_EQ(drawn(picture(), own).pixel(11, 11), kRed);
    EXPECT_EQ(drawn(picture(), library).pixel(110, 90), kBlue);
  }
  // The next run finds the files gone.
  draw::PictureRun next;
  EXPECT_EQ(drawn(picture(), own).pixel(11, 11), kGreen);
  EXPECT_EQ(drawn(picture(), library).pixel(110, 90), kGreen);
}

TEST_F(PictureDraw, TheKeptPicturesStayWithinTheirBudget) {
  draw::PictureCache::clear();
  // Room for about one 100 x 100 picture: the older one goes, the newer one stays.
  draw::PictureCache::setBudget(50000);
  QImage a(100, 100, QImage::Format_RGB32);
  a.fill(kRed);
  const QString first = save("a.bmp", a), second = save("b.bmp", halves(100, 100));
  const int before = draw::PictureCache::made();
  drawn(picture(), first);
  drawn(picture(), second);
  drawn(picture(), second);
  EXPECT_EQ(draw::PictureCache::made(), before + 2);
  drawn(picture(), first);
  EXPECT_EQ(draw::PictureCache::made(), before + 3) << "the older picture was kept beyond the budget";
  draw::PictureCache::setBudget(qint64(256) << 20);
}

}  // namespace
