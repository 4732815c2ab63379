/*
 * Tests the picture viewer control and the image control built on it by reading pixels from grabs
 * of the drawn widget, calling its zoom and scroll methods directly, and sending it synthetic
 * mouse events. Each test makes a parent widget, places a control in a fixed rectangle and loads a
 * picture that the fixture's file() writes from quadrants(). Tests then check colours, reported
 * sizes, scroll positions or the calls the control makes on its owner. Tests that use the mouse
 * show the owner first.
 */
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "files/datafolder.h"
#include "gui/ask.h"
#include "imaging/acontrol.h"
#include "support/testutil.h"
#include "support/picturefolder.h"

using imaging::ACONTROL;
using imaging::ZELPAINTLIB;
using imaging::ZELPAINTLIBCTRL;

namespace {

// Four quadrants of distinct colours, so stretching and fitting show in a grab.
QImage quadrants(int w, int h) {
  // RGB32 keeps every pixel opaque. The split uses integer halves, so for w = 100 columns 0 to 49
  // are red or green and 50 to 99 are blue or yellow.
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y, x < w / 2 ? (y < h / 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                   : (y < h / 2 ? qRgb(0, 0, 255) : qRgb(255, 255, 0)));
  return img;
}

// The owner is both the parent widget and the receiver of the control's notifications. events
// keeps each event name in order, and tracked counts requests for track selection.
struct OwnerWindow : QWidget, imaging::ZelPaintLibCtrlOwner {
  QStringList events;
  int tracked = 0;
  void ONZELPAINTLIB(ZELPAINTLIBCTRL&, const QString& event) override { events << event; }
  void ONTRACKSELECTION() override { ++tracked; }
};

void mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods = {}) {
  // held is used only when button is NoButton, so every synthetic move reports the left button as
  // held down.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
  QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, button == Qt::NoButton ? held : button, mods);
  // sendEvent delivers the event synchronously, so the next assertion already sees its effect.
  QApplication::sendEvent(&w, &e);
}

class ViewerTest : public PictureFolder {};

TEST_F(ViewerTest, WithoutPictureOnlyTheShadowColour) {
  QWidget owner;
  ZELPAINTLIBCTRL view(&owner, 1, QRect(0, 0, 40, 30));
  EXPECT_FALSE(view.ISVALID());
  const QImage shot = view.grab().toImage();
  const QRgb shadow = view.palette().color(QPalette::Dark).rgb();
  // Dark must differ from Button, or this test could not tell the empty-control shadow from the
  // face shown around a picture.
  EXPECT_NE(shadow, view.palette().color(QPalette::Button).rgb());
  for (const QPoint p : {QPoint(0, 0), QPoint(39, 29), QPoint(20, 15)}) EXPECT_EQ(shot.pixel(p), shadow);
}

TEST_F(ViewerTest, StretchFillsTheControlAndFitKeepsProportionsFromTheCorner) {
  QWidget owner;
  // By default the picture is stretched. A 100 x 50 image becomes 200 x 200, so each corner of the
  // grab falls in a different quadrant.
  ZELPAINTLIBCTRL view(&owner, 1, QRect(0, 0, 200, 200));
  ASSERT_TRUE(view.IMAGE().CREATEFROMFILE(file("q.bmp", quadrants(100, 50))));
  view.IMAGE().USEGDI(true);
  QImage shot = view.grab().toImage();
  EXPECT_EQ(shot.pixel(2, 2), qRgb(255, 0, 0));
  EXPECT_EQ(shot.pixel(197, 2), qRgb(0, 0, 255));
  EXPECT_EQ(shot.pixel(2, 197), qRgb(0, 255, 0));
  EXPECT_EQ(shot.pixel(197, 197), qRgb(255, 255, 0));

  // In fit mode a picture smaller than the control keeps its own 100 x 50 size from the top-left
  // corner. Pixel (97,47) is in its yellow quadrant, and anything outside it shows the button
  // face.
  view.IMAGEFIT(true);
  shot = view.grab().toImage();
  const QRgb face = view.palette().color(QPalette::Button).rgb();
  EXPECT_EQ(shot.pixel(2, 2), qRgb(255, 0, 0));
  EXPECT_EQ(shot.pixel(97, 47), qRgb(255, 255, 0));
  EXPECT_EQ(shot.pixel(101, 20), face);  // not enlarged
  EXPECT_EQ(shot.pixel(20, 51), face);

  // Too wide only: reduced by the width ratio in both directions. The available
  // area is the client area plus one pixel.
  ASSERT_TRUE(view.IMAGE().CREATEFROMFILE(file("w.bmp", quadrants(402, 100))));
  // 402 is more than 201 available pixels, so the scale is 201/402 = 0.5. The picture is drawn at
  // 201 x 50, which makes (195,47) yellow and leaves row 52 as face.
  shot = view.grab().toImage();
  EXPECT_EQ(shot.pixel(195, 47), qRgb(255, 255, 0));
  EXPECT_EQ(shot.pixel(100, 52), face);
}

TEST_F(ViewerTest, FitUsesTheClientAreaOfABorderedControl) {
  QWidget owner;
  ZELPAINTLIBCTRL view(&owner, 1, QRect(0, 0, 52, 52), imaging::WS_CHILD | imaging::WS_BORDER);
  ASSERT_TRUE(view.IMAGE().CREATEFROMFILE(file("big.bmp", quadrants(102, 102))));
  view.IMAGEFIT(true);
  const QImage shot = view.grab().toImage();
  EXPECT_EQ(shot.pixel(0, 0), qRgb(0, 0, 0));  // the border
  // 102 x 102 into 50 x 50 (+1): drawn at 51 x 51 from the client's corner.
  EXPECT_EQ(shot.pixel(50, 50), qRgb(255, 255, 0));
  // Pixel (51,51) is on the bottom-right border and stays black.
  EXPECT_EQ(shot.pixel(51, 51), qRgb(0, 0, 0));
}

TEST_F(ViewerTest, TransparentPixelsShowTheButtonFace) {
  QWidget owner;
  ZELPAINTLIBCTRL view(&owner, 1, QRect(0, 0, 40, 20));
  // The left two columns are opaque red and the right two are fully transparent. Stretched to 40 x
  // 20, x = 5 maps into red and x = 35 into the transparent half.
  QImage pic(4, 2, QImage::Format_ARGB32);
  pic.fill(qRgba(0, 0, 0, 0));
  for (int x = 0; x < 2; ++x) pic.setPixel(x, 0, qRgba(255, 0, 0, 255)), pic.setPixel(x, 1, qRgba(255, 0, 0, 255));
  ASSERT_TRUE(view.IMAGE().CREATEFROMHBITMAP(pic));
  view.IMAGE().ISTRANSPARENT(true);
  view.IMAGE().USEGDI(true);
  const QImage shot = view.grab().toImage();
  EXPECT_EQ(shot.pixel(5, 10), qRgb(255, 0, 0));
  EXPECT_EQ(shot.pixel(35, 10), view.palette().color(QPalette::Button).rgb());

  // The setter returns the colour now in use. On a control with no picture, both the getter and
  // the setter return an empty result.
  EXPECT_EQ(view.BACKGROUNDCOLOR(QColor(1, 2, 3)), QColor(1, 2, 3));
  EXPECT_EQ(view.BACKGROUNDCOLOR(), QColor(1, 2, 3));
  ZELPAINTLIBCTRL empty(&owner, 2, QRect(0, 0, 10, 10));
  EXPECT_FALSE(empty.BACKGROUNDCOLOR());
  EXPECT_FALSE(empty.BACKGROUNDCOLOR(QColor(1, 2, 3)));
}

TEST_F(ViewerTest, ZoomScalesTheReportedSize) {
  QWidget owner;
  ZELPAINTLIBCTRL view(&owner, 1, QRect(0, 0, 50, 50));
  ASSERT_TRUE(view.IMAGE().CREATEFROMFILE(file("z.bmp", quadrants(100, 40))));
  EXPECT_EQ(view.IMAGEWIDTH(), 100);
  // A negative zoom divides, so 100 / 4 = 25 and 40 / 4 = 10. Zero restores the natural size, and
  // a positive zoom multiplies, so 40 × 1.5 = 60.
  view.ZOOM(-4);
  EXPECT_EQ(view.IMAGEWIDTH(), 25);
  EXPECT_EQ(view.IMAGEHEIGHT(), 10);
  view.ZOOM(0);
  EXPECT_EQ(view.IMAGEWIDTH(), 100);
  view.ZOOM(1.5);
  EXPECT_EQ(view.IMAGEHEIGHT(), 60);
}

TEST_F(ViewerTest, ScrollRangesStepsAndClamping) {
  OwnerWindow owner;
  ZELPAINTLIBCTRL view(&owner, 1, QRect(0, 0, 200, 150));
  ASSERT_TRUE(view.IMAGE().CREATEFROMFILE(file("s.bmp", quadrants(500, 100))));
  view.ZOOM(-2);
  view.WANTSCROLLBAR(true);  // back to full size
  const int edge = ZELPAINTLIBCTRL::edgeMetric();
  EXPECT_TRUE(view.scrollsHorizontally());
  EXPECT_FALSE(view.scrollsVertically());
  // The range is 500 − 200 plus an edge on each side. The 100-pixel height fits in 150, so there
  // is no vertical range.
  EXPECT_EQ(view.horizontalMaximum(), 300 + 2 * edge);
  EXPECT_EQ(view.horizontalBar()->minimum(), 1);
  EXPECT_EQ(view.horizontalBar()->maximum(), 300 + 2 * edge);
  EXPECT_FALSE(view.horizontalBar()->isHidden());
  EXPECT_TRUE(view.verticalBar()->isHidden());

  struct Step { int code, thumb, want; };
  // Starting from 0, code 3 adds a page of 20 and code 1 adds a line of 4. Code 0 takes a line
  // back and code 2 a page. Position 0 clamps there, a thumb of 1000 clamps to the maximum, code 9
  // leaves the position alone, and code 5 jumps to the thumb.
  for (const Step s : {Step{3, 0, 20}, Step{1, 0, 24}, Step{0, 0, 20}, Step{2, 0, 0}, Step{0, 0, 0},
                       Step{5, 1000, 300 + 2 * edge}, Step{9, 0, 300 + 2 * edge}, Step{5, 42, 42}}) {
    view.HORIZONTALSCROLL(s.code, s.thumb);
    EXPECT_EQ(view.horizontalPosition(), s.want) << "code " << s.code;
  }
  EXPECT_EQ(view.horizontalBar()->value(), 42);
  // A click on the bar is a request of the same kind.
  view.horizontalBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  // The bar's page step adds the same 20 (42 → 62), and its line step subtracts 4 (62 → 58).
  EXPECT_EQ(view.horizontalPosition(), 62);
  EXPECT_EQ(view.horizontalBar()->value(), 62);
  view.horizontalBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(view.horizontalPosition(), 58);
  view.VERTICALSCROLL(3);
  EXPECT_EQ(view.verticalPosition(), 0);  // no vertical range

  // Dragging: the picture follows the pointer, so moving left scrolls right.
  owner.show();
  mouse(view, QEvent::MouseButtonPress, {100, 50}, Qt::LeftButton);
  mouse(view, QEvent::MouseMove, {70, 50}, Qt::NoButton);
  // The press at x = 100 followed by a move to 70 shifts by 30, giving 58 + 30 = 88. The next move
  // is measured from 70, not from the press point, so +20 gives 68.
  EXPECT_EQ(view.horizontalPosition(), 88);
  mouse(view, QEvent::MouseMove, {90, 50}, Qt::NoButton);
  EXPECT_EQ(view.horizontalPosition(), 68);
  mouse(view, QEvent::MouseButtonRelease, {90, 50}, Qt::LeftButton);
  // This move still reports the left button as held. The drag ends because of the release the
  // control saw, not because of the button state.
  mouse(view, QEvent::MouseMove, {10, 50}, Qt::NoButton);
  EXPECT_EQ(view.horizontalPosition(), 68);

  // Shift + left with track selection asks the owner and does not drag.
  view.TRACKSELECTION(true);
  // With track selection on, Shift plus left press calls ONTRACKSELECTION once. The move that
  // follows does not scroll.
  mouse(view, QEvent::MouseButtonPress, {100, 50}, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(owner.tracked, 1);
  mouse(view, QEvent::MouseMove, {50, 50}, Qt::NoButton);
  EXPECT_EQ(view.horizontalPosition(), 68);
  mouse(view, QEvent::MouseButtonRelease, {50, 50}, Qt::LeftButton);

  // Fit mode hides both bars.
  view.IMAGEFIT(true);
  EXPECT_FALSE(view.scrollsHorizontally());
  EXPECT_TRUE(view.horizontalBar()->isHidden());
  EXPECT_TRUE(view.verticalBar()->isHidden());
}

TEST_F(ViewerTest, BothRangesLeaveRoomForTheOtherBar) {
  QWidget owner;
  ZELPAINTLIBCTRL view(&owner, 1, QRect(0, 0, 100, 80));
  ASSERT_TRUE(view.IMAGE().CREATEFROMFILE(file("b.bmp", quadrants(300, 200))));
  view.WANTSCROLLBAR(true);
  const int edge = ZELPAINTLIBCTRL::edgeMetric(), bar = view.scrollBarMetric();
  // When both directions scroll, each range also grows by the thickness of the other bar: 300 −
  // 100 and 200 − 80, each plus edges and bar.
  EXPECT_EQ(view.horizontalMaximum(), 200 + 2 * edge + bar);
  EXPECT_EQ(view.verticalMaximum(), 120 + 2 * edge + bar);
}

TEST_F(ViewerTest, ReplacingThePictureTakesOnlyAValidImageAndChangesAreForwarded) {
  OwnerWindow owner;
  ZELPAINTLIBCTRL view(&owner, 1, QRect(0, 0, 50, 50));
  ASSERT_TRUE(view.IMAGE().CREATEFROMFILE(file("a.bmp", quadrants(10, 10))));
  // Loading through IMAGE() forwards the load's event name to the owner.
  EXPECT_EQ(owner.events, QStringList({"CREATEFROMFILE"}));

  auto empty = std::make_unique<ZELPAINTLIB>();
  ZELPAINTLIB* before = &view.IMAGE();
  EXPECT_EQ(&view.IMAGE(std::move(empty)), before);
  // std::move alone does not empty the pointer. It stays non-null only because IMAGE declined the
  // invalid image and returned the current one.
  EXPECT_TRUE(empty) << "a refused image stays with the caller";
  EXPECT_EQ(view.IMAGE().WIDTH(), 10);

  auto other = std::make_unique<ZELPAINTLIB>(file("b.bmp", quadrants(20, 6)));
  ZELPAINTLIB* raw = other.get();
  EXPECT_EQ(&view.IMAGE(std::move(other)), raw);
  EXPECT_EQ(view.IMAGEWIDTH(), 20);
}

TEST_F(ViewerTest, FileNameFallsBackToTheImageLibraryFolder) {
  QWidget owner;
  // The image control starts with no file name.
  ACONTROL image(&owner, 4101, QRect(0, 0, 60, 60), imaging::WS_CHILD | imaging::WS_BORDER);
  EXPECT_TRUE(image.FILENAME().isEmpty());

  // A name without a folder counts from the data folder.
  file("own.bmp", quadrants(8, 6));
  EXPECT_EQ(image.FILENAME("own.bmp"), QString("own.bmp"));
  EXPECT_EQ(image.IMAGE().WIDTH(), 8);
  EXPECT_TRUE(image.IMAGE().USEGDI());

  // Gone from its folder, there in the image library under another letter case.
  file("assets/Logo.bmp", quadrants(12, 4));
  // The Windows path does not exist, so the bare name is looked up in the data folder's assets
  // directory without regard to case. The full path found there is returned and kept.
  const auto used = image.FILENAME("D:\\Old Data\\LOGO.BMP");
  ASSERT_TRUE(used);
  EXPECT_EQ(*used, files::dataFolder() + "assets/Logo.bmp");
  EXPECT_EQ(image.FILENAME(), *used);
  EXPECT_EQ(image.IMAGE().WIDTH(), 12);

  // Found nowhere, also without an extension: nothing changes.
  EXPECT_FALSE(image.FILENAME("/gone/logo"));
  EXPECT_FALSE(image.FILENAME(""));
  // A directory that carries the picture's name is rejected like a missing file.
  QDir(dir.path()).mkpath("assets/folder.bmp");  // a folder is not a file
  EXPECT_FALSE(image.FILENAME("folder.bmp"));
  EXPECT_EQ(image.FILENAME(), *used);
  EXPECT_EQ(image.IMAGE().WIDTH(), 12);

  // There but not a picture: the name is taken, the picture is gone.
  gui::ScriptedAsker asker;
  ASSERT_TRUE(testutil::writeFile(dir.filePath("junk.bmp"), "not a picture"));
  EXPECT_EQ(image.FILENAME("junk.bmp"), QString("junk.bmp"));
  EXPECT_FALSE(image.ISVALID());
  EXPECT_TRUE(asker.asked.empty());

  // Too large to load: the user is told which file and how large it is.
  ASSERT_TRUE(testutil::writeBlankBmp(dir.filePath("poster.bmp"), 12000, 8000));
  EXPECT_EQ(image.FILENAME("poster.bmp"), QString("poster.bmp"));
  EXPECT_FALSE(image.ISVALID());
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].caption, "Picture too large");
  EXPECT_TRUE(asker.asked[0].text.contains("poster.bmp")) << asker.asked[0].text.toStdString();
  // The message gives the size with thousands separators and a multiplication sign.
  EXPECT_TRUE(asker.asked[0].text.contains(QString::fromUtf8("12,000 \u00D7 8,000 pixels")));
}

TEST_F(ViewerTest, RightButtonDisablesAPictureLeftDoesNot) {
  QWidget owner;
  ACONTROL image(&owner, 4101, QRect(0, 0, 60, 60));
  owner.show();
  mouse(image, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
  mouse(image, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton);
  EXPECT_TRUE(image.isEnabled());
  mouse(image, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
  // A right-button press alone disables the control, whereas a full left click leaves it enabled.
  EXPECT_FALSE(image.isEnabled());
}

}  // namespace
