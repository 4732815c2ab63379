// Pictures printed through the designer's recording come out as its canvas shows them:
// a frame picture enlarged over a picture beneath it, and a plain picture turned and
// stretched. The recording is played into a 300-dpi PDF at the canvas's own size, the
// page is rendered back at 96 dpi and compared pixel by pixel with a grab of the canvas.

#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>

#include "support/kindshell.h"
#include "designers/bookmarks/bookmarks.h"

#include "draw/recording.h"
#include "shell/shellmenu.h"
#include "support/testutil.h"

using namespace designers;
using layouts::Descriptor;

namespace {

constexpr int kBookmarksItem = 27627;
constexpr QRgb kKey = qRgb(220, 196, 223);

class PrintedPictures : public KindShell {
 protected:
  void SetUp() override {
    useKind("BOOKMARKS", designers::registerBookmarks);
    startShell(narrowBookmarkForm, QSize(1000, 800));
    if (HasFatalFailure()) return;
    asker.answerDialog([](QDialog& q) {
      q.findChild<QPushButton*>("PUSHBUTTON5")->click();
      return q.result();
    });
    shell->MENU()->item(kBookmarksItem)->trigger();
    const auto& list = shell->ACHILDWINDOWS();
    d = list.isEmpty() ? nullptr : qobject_cast<BOOKMARKS*>(list.last());
    ASSERT_NE(d, nullptr);
  }

  QString picture(const QString& name, const QImage& img) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(img.save(path, "BMP"));
    return path;
  }
  // A picture object in `slot` at canvas pixels (x, y from the canvas's bottom, w, h).
  void place(int slot, const QRect& r, const QString& file, bool frame = false, int quarterTurns = 0) {
    Descriptor p = Descriptor::newImage(0, 0);
    p.setGeometry(r.x(), r.y(), r.width(), r.height());
    p.set(73, 'S');
    if (frame) p.set(74, 'T');
    for (int i = 0; i < quarterTurns; ++i) p.rotate();
    d->DOC.ALAYOUT[slot].descriptor = p;
    d->DOC.ALAYOUT[slot].text = file;
  }

  // The canvas as the screen shows it and as the recording prints it, both 96 dpi.
  void screenAndPrint(QImage& screen, QImage& printed) {
    d->RELOAD_();
    d->FORMVIEW();
    screen = d->canvasWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), QSize(600, 200));
    // Copy 1 of a print job, recorded as the printer records every copy.
    CopyContext first;
    first.copy = 0;
    const auto recording = d->copyRecorder()(first);
    ASSERT_NE(recording, nullptr);
    const QString pdf = dir.filePath("printed.pdf");
    {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      printer.setResolution(300);
      printer.setPageSize(QPageSize(QSizeF(600 / 96.0, 200 / 96.0), QPageSize::Inch));
      printer.setPageMargins(QMarginsF(0, 0, 0, 0));
      printer.setFullPage(true);
      QPainter p(&printer);
      ASSERT_TRUE(p.isActive());
      recording->play(p, QRectF(0, 0, 600 * 300 / 96.0, 200 * 300 / 96.0));
    }
    const auto r = testutil::run("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, dir.filePath("page")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    printed = QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(printed.size(), screen.size());
  }

  // Within `area`, every screen pixel whose neighbours share its colour (a rasteriser
  // may blend an edge) must print within 24 levels; at most 0.5 % may not. Returns the
  // number of pixels compared.
  static int expectSame(const QImage& screen, const QImage& printed, const QRect& area) {
    auto near = [](QRgb a, QRgb b) {
      return std::abs(qRed(a) - qRed(b)) <= 24 && std::abs(qGreen(a) - qGreen(b)) <= 24 &&
             std::abs(qBlue(a) - qBlue(b)) <= 24;
    };
    int off = 0, uniform = 0;
    for (int y = area.top() + 1; y < area.bottom(); ++y)
      for (int x = area.left() + 1; x < area.right(); ++x) {
        bool same = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) same = same && screen.pixel(x + dx, y + dy) == screen.pixel(x, y);
        if (!same) continue;
        ++uniform;
        if (!near(screen.pixel(x, y), printed.pixel(x, y))) ++off;
      }
    EXPECT_LE(off * 200, uniform) << off << " of " << uniform << " pixels differ";
    return uniform;
  }

  BOOKMARKS* d = nullptr;
};

}  // namespace

// A frame picture of 24 x 24 pixels enlarged to 150 x 150: its rings stay crisp, and its
// see-through middle shows the picture beneath with no dark seam at the inner edge.
TEST_F(PrintedPictures, AnEnlargedFramePicturePrintsAsTheCanvasShowsIt) {
  QImage frame(24, 24, QImage::Format_RGB32);
  frame.fill(qRgb(150, 0, 0));
  QPainter(&frame).fillRect(3, 3, 18, 18, QColor(0, 160, 0));
  QPainter(&frame).fillRect(5, 5, 14, 14, QColor(kKey));
  QImage beneath(20, 20, QImage::Format_RGB32);
  beneath.fill(qRgb(250, 220, 40));
  QPainter(&beneath).fillRect(0, 0, 10, 20, QColor(30, 60, 220));
  // Canvas pixels from the bottom: the frame (slot 1) lies over the picture (slot 2).
  place(1, QRect(200, 25, 150, 150), picture("frame.bmp", frame), true);
  place(2, QRect(200, 25, 150, 150), picture("beneath.bmp", beneath));
  QImage screen, printed;
  screenAndPrint(screen, printed);
  if (HasFatalFailure()) return;
  const QRect area(200, 25, 150, 150);  // top-down the same: the canvas is 200 high
  EXPECT_GT(expectSame(screen, printed, area), 150 * 150 / 2);
  // The screen shows the rings and, through the middle, both halves beneath.
  EXPECT_EQ(screen.pixel(205, 100), qRgb(150, 0, 0));
  EXPECT_EQ(screen.pixel(226, 100), qRgb(0, 160, 0));
  EXPECT_EQ(screen.pixel(250, 100), qRgb(30, 60, 220));
  EXPECT_EQ(screen.pixel(300, 100), qRgb(250, 220, 40));
}

// A picture of four quarters turned a quarter clockwise and stretched out of proportion.
TEST_F(PrintedPictures, ATurnedAndStretchedPicturePrintsAsTheCanvasShowsIt) {
  QImage quarters(40, 20, QImage::Format_RGB32);
  {
    QPainter p(&quarters);
    p.fillRect(0, 0, 20, 10, QColor(200, 30, 30));
    p.fillRect(20, 0, 20, 10, QColor(30, 160, 30));
    p.fillRect(0, 10, 20, 10, QColor(30, 30, 200));
    p.fillRect(20, 10, 20, 10, QColor(240, 200, 20));
  }
  place(1, QRect(60, 30, 420, 140), picture("quarters.bmp", quarters), false, 1);
  QImage screen, printed;
  screenAndPrint(screen, printed);
  if (HasFatalFailure()) return;
  const QRect area(60, 30, 420, 140);
  EXPECT_GT(expectSame(screen, printed, area), 420 * 140 / 2);
  // Turned clockwise: the bottom-left quarter (blue) is now at the top left.
  EXPECT_EQ(screen.pixel(100, 60), qRgb(30, 30, 200));
  EXPECT_EQ(screen.pixel(400, 140), qRgb(30, 160, 30));
}
