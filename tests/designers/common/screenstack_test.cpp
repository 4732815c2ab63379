// What the screen shows of a designer's canvas, read from the screen itself (a widget's own
// rendering of itself does not show what another widget paints over it): the objects lie as
// the paper lays them - every picture under every text, the pictures by layer and slot, Move
// to back and Move to front changing both alike, a text over a kind's own object in Preview as
// on paper - and the selection's frame and handles lie over everything, leaving nothing behind
// when the selection moves.
//
// The cases run under the offscreen platform, and again as a child on a real X server with a
// window manager.

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <climits>
#include <gtest/gtest.h>

#include "canvas/mouseedit.h"
#include "canvas/multirich.h"
#include "designers/common/designer.h"
#include "draw/recording.h"
#include "everykindshell.h"
#include "layouts/descriptor.h"
#include "print/printingdevice.h"
#include "render/layoutrender.h"
#include "render/picturepaint.h"
#include "richtext/render.h"
#include "richtext/rtf.h"
#include "support/pdfwords.h"
#include "support/xdisplay.h"

using namespace designers;
using layouts::Descriptor;

namespace {

// `area` of widget `w` as the screen shows it, once two readings agree.
QImage onScreen(QWidget* w, const QRect& area) {
  QImage last;
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    QApplication::processEvents();
    const QPoint at = w->mapToGlobal(area.topLeft());
    const QImage now = QGuiApplication::primaryScreen()
                           ->grabWindow(0, at.x(), at.y(), area.width(), area.height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
    if ((!now.isNull() && now == last) || waited.elapsed() > 30000) return now;
    last = now;
    QTest::qWait(20);
  }
}

// The pixels of `image` that stand off its ground (its commonest colour): what a user reads as
// ink, whatever the ground it stands on.
QImage inkOf(const QImage& image) {
  QHash<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  QRgb ground = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) most = it.value(), ground = it.key();
  QImage ink(image.size(), QImage::Format_Mono);
  ink.fill(0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      const int off = std::max({std::abs(qRed(p) - qRed(ground)), std::abs(qGreen(p) - qGreen(ground)),
                                std::abs(qBlue(p) - qBlue(ground))});
      ink.setPixel(x, y, off > 60 ? 1 : 0);
    }
  return ink;
}

int count(const QImage& ink) {
  int n = 0;
  for (int y = 0; y < ink.height(); ++y)
    for (int x = 0; x < ink.width(); ++x) n += ink.pixelIndex(x, y);
  return n;
}

// Whether `shown` carries the ink of `wanted` where `wanted` has it: some ink, and not more than
// a quarter of the pixels in disagreement (a caret, edges shaded against another ground).
::testing::AssertionResult sameInk(const QImage& shown, const QImage& wanted) {
  const QImage a = inkOf(shown), b = inkOf(wanted);
  int differ = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differ += a.pixelIndex(x, y) != b.pixelIndex(x, y);
  const int inkShown = count(a), inkWanted = count(b);
  if (inkWanted > 20 && inkShown > 20 && differ * 4 <= inkWanted)
    return ::testing::AssertionSuccess() << differ << " of " << inkWanted;
  return ::testing::AssertionFailure() << "ink shown " << inkShown << ", wanted " << inkWanted << ", " << differ
                                       << " pixels differ";
}

// Where `with` differs from `without`: what was added between the two, whatever lies beneath it.
QImage addedInk(const QImage& with, const QImage& without) {
  QImage ink(with.size(), QImage::Format_Mono);
  ink.fill(0);
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x) {
      const QRgb a = with.pixel(x, y), b = without.pixel(x, y);
      const int off = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b))});
      ink.setPixel(x, y, off > 60 ? 1 : 0);
    }
  return ink;
}

// Whether ink `shown` lies where ink `wanted` does: not more than a quarter of the pixels in
// disagreement, and none where none is wanted (an object drawn over all of it).
::testing::AssertionResult sameMask(const QImage& shown, const QImage& wanted) {
  int differ = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) differ += shown.pixelIndex(x, y) != wanted.pixelIndex(x, y);
  const int inkShown = count(shown), inkWanted = count(wanted);
  if (inkWanted > 20 ? inkShown > 20 && differ * 4 <= inkWanted : inkShown <= 20)
    return ::testing::AssertionSuccess() << differ << " of " << inkWanted;
  return ::testing::AssertionFailure() << "ink shown " << inkShown << ", wanted " << inkWanted << ", " << differ
                                       << " pixels differ";
}

// A picture file of one colour.
QString pictureFile(const QTemporaryDir& dir, const QString& name, QColor colour) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(colour);
  const QString path = dir.filePath(name);
  EXPECT_TRUE(image.save(path, "BMP"));
  return path;
}

const QColor kSky(40, 110, 230), kRed(220, 40, 40), kYellow(250, 220, 40);

class ScreenStack : public EveryKindShell {
 protected:
  void SetUp() override { showShellWithEveryKind(); }

  // A new layout of `foid` in `designer`, its window shown and painted; null when none opened.
  Designer* open(const char* foid, const char* designer) {
    Designer* d = openNewLayout(foid, designer);
    if (d) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(d->canvasWidget()->window()));
    }
    return d;
  }
  // The part of the canvas the screen shows, canvas widget coordinates, a margin inside.
  static QRect shownCanvas(Designer* d) {
    QWidget* c = d->canvasWidget();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect r = c->visibleRegion().boundingRect() & QRect(c->mapFromGlobal(screen.topLeft()), screen.size());
    return r.adjusted(6, 6, -6, -6);
  }
  // An object of `d` made in Select Mode at `box` (canvas widget coordinates); its control.
  static QWidget* add(Designer* d, Descriptor desc, const QRect& box, const QString& text = {}) {
    const QRect up = d->frame().toCanvas(box);
    desc.setGeometry(up.x(), up.y(), up.width(), up.height());
    return d->ADDOBJECT(desc, text);
  }
  // A text block holding `rtf` made in Select Mode at `box`, and then another object, which is
  // selected: no frame stands around the block. The block's control; null where one was not made.
  static QWidget* addUnframedBlock(Designer* d, const QRect& box, const QString& rtf) {
    d->EDITLAYOUT();
    QWidget* block = add(d, Descriptor::newTextBlock(0, 0), box);
    if (!block || !d->textBlockOf(block)) return nullptr;
    d->textBlockOf(block)->setVALUE(rtf);
    const QRect room = shownCanvas(d);
    return add(d, Descriptor::newImage(0, 0), QRect(room.bottomRight() - QPoint(30, 30), QSize(24, 24))) ? block
                                                                                                          : nullptr;
  }
  // The words of the layout's first copy printed into a PDF file `name`, as pdftotext reads them
  // (a ligature as the letters it joins).
  QStringList printedWords(Designer* d, const QString& name) {
    const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
    {
      print::PRINTINGDEVICE device;
      device.setPdfFile(pdf);
      QPainter p(&device.printer());
      EXPECT_TRUE(p.isActive());
      const double dpi = device.printer().logicalDpiX();
      const std::unique_ptr<draw::Recording> recording = d->METAGET(CopyContext{0});
      EXPECT_NE(recording, nullptr);
      if (recording) recording->play(p, QRectF(dpi, dpi, d->NENDX() * dpi / 96, d->NTOPY() * dpi / 96));
    }
    QStringList words;
    for (const auto& page : testutil::pdfWords(pdf))
      for (const auto& w : page.words) words << w.text.normalized(QString::NormalizationForm_KC);
    return words;
  }
  // A picture stretched over `box`, over the background.
  static QWidget* addPicture(Designer* d, const QRect& box, const QString& file) {
    Descriptor picture = Descriptor::newImage(0, 0);
    picture.set(73, 'S');
    return add(d, picture, box, file);
  }
};

}  // namespace

// A text block and a turned text that a picture was then added over: Select and Text Mode show
// them over the picture as Preview (and the paper) does, in three kinds; also over the grey
// square of a new image whose picture is not chosen yet, which a greyed text would fade into.
TEST_F(ScreenStack, TextsUnderAPictureShowOverItInSelectAndTextModeAsInPreview) {
  struct Case {
    KindForm kind;
    bool photo;
  };
  for (const Case& c : {Case{{"BK01", "BOOKMARKS"}, false}, Case{{"BK01", "BOOKMARKS"}, true},
                        Case{{"PO01", "POSTCARDS"}, true}, Case{{"LA01", "LABELS"}, true}}) {
    const KindForm& kind = c.kind;
    SCOPED_TRACE(std::string(kind.foid) + (c.photo ? ", a photo" : ", a new image"));
    Designer* d = open(kind.foid, kind.designer);
    ASSERT_NE(d, nullptr);
    const QRect room = shownCanvas(d);
    ASSERT_GE(room.width(), 150);
    ASSERT_GE(room.height(), 80);
    const QRect photo(room.topLeft(), QSize(150, 80));
    const QRect blockBox(photo.topLeft() + QPoint(8, 8), QSize(86, 36));
    const QRect turnedBox(photo.topLeft() + QPoint(104, 8), QSize(30, 64));
    d->EDITLAYOUT();
    QWidget* block = add(d, Descriptor::newTextBlock(0, 0), blockBox);
    ASSERT_NE(d->textBlockOf(block), nullptr);
    d->textBlockOf(block)->setPlainText(QStringLiteral("MEADOW"));
    ASSERT_NE(add(d, Descriptor::newRotText(0, 0, layouts::Turn::Right), turnedBox, QStringLiteral("FIELD")), nullptr);
    ASSERT_NE(c.photo ? addPicture(d, photo, pictureFile(dir, "sky.bmp", kSky))
                      : add(d, Descriptor::newImage(0, 0), photo),
              nullptr);
    // Inside the objects' own borders, which only the canvas shows.
    const QRect inBlock = blockBox.adjusted(2, 2, -2, -2), inTurned = turnedBox.adjusted(2, 2, -2, -2);

    d->FORMVIEW();
    const QImage previewBlock = onScreen(d->canvasWidget(), inBlock);
    const QImage previewTurned = onScreen(d->canvasWidget(), inTurned);
    d->EDITLAYOUT();
    EXPECT_TRUE(sameInk(onScreen(d->canvasWidget(), inBlock), previewBlock)) << "Select Mode, block";
    EXPECT_TRUE(sameInk(onScreen(d->canvasWidget(), inTurned), previewTurned)) << "Select Mode, turned text";
    d->EDITFORM();
    EXPECT_TRUE(sameInk(onScreen(d->canvasWidget(), inBlock), previewBlock)) << "Text Mode, block";
    EXPECT_TRUE(sameInk(onScreen(d->canvasWidget(), inTurned), previewTurned)) << "Text Mode, turned text";
    closeUnsaved(d);
  }
}

// A text over a kind's own object - the calendar, a bingo card - shows in Preview as the paper
// prints it: the ink the text adds over the object on the screen is the ink it adds in the
// layout's one drawing, in its drawing order, and the printed copy holds its word.
TEST_F(ScreenStack, ATextOverAKindsOwnObjectShowsInPreviewAsOnPaper) {
  struct Case {
    KindForm kind;
    char own;            // the kind letter of the kind's own object
    const char* add;     // the command that adds one; none where a new layout holds one
  };
  for (const Case& c : {Case{{"CA01", "CALENDARS"}, 'Y', nullptr}, Case{{"BI01", "BINGO"}, 'B', "ADDBINGOFIELD"}}) {
    SCOPED_TRACE(c.kind.foid);
    Designer* d = open(c.kind.foid, c.kind.designer);
    ASSERT_NE(d, nullptr);
    d->EDITLAYOUT();
    if (c.add) d->perform(QString::fromLatin1(c.add));
    int own = 0;
    for (int n = 1; n <= layouts::LayoutSlots::Count && own == 0; ++n)
      if (d->DOC.ALAYOUT[n].descriptor.kindLetter() == c.own) own = n;
    ASSERT_GT(own, 0);
    const QRect object = slotBox(d->DOC.ALAYOUT[own].descriptor, d->frame().height()) & shownCanvas(d);
    ASSERT_GE(object.width(), 110);
    ASSERT_GE(object.height(), 60);
    const QRect blockBox(object.center() - QPoint(50, 20), QSize(100, 40));
    const QRect inBlock = blockBox.adjusted(2, 2, -2, -2);
    // The layout as its one drawing draws it, which every copy prints, at the canvas's scale.
    const auto paper = [&] {
      const std::unique_ptr<draw::Recording> recording = d->METAGET();
      QImage image(d->canvasWidget()->size(), QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter p(&image);
      if (recording) recording->play(p, QRectF(0, 0, d->NENDX(), d->NTOPY()));
      return image.copy(inBlock);
    };
    d->FORMVIEW();
    const QImage screenBefore = onScreen(d->canvasWidget(), inBlock), paperBefore = paper();

    d->EDITLAYOUT();
    QWidget* block = add(d, Descriptor::newTextBlock(0, 0), blockBox);
    ASSERT_NE(d->textBlockOf(block), nullptr);
    d->textBlockOf(block)->setPlainText(QStringLiteral("MEADOW"));
    d->FORMVIEW();
    EXPECT_TRUE(sameMask(addedInk(onScreen(d->canvasWidget(), inBlock), screenBefore), addedInk(paper(), paperBefore)));

    // The printed copy holds the word.
    const QStringList words = printedWords(d, QLatin1String(c.kind.foid));
    EXPECT_TRUE(words.contains(QStringLiteral("MEADOW"))) << words.join(' ').toStdString();
    closeUnsaved(d);
  }
}

// Two overlapping pictures and a turned text over them: Select Mode shows the picture Preview
// shows on top, before and after Move to back and Move to front and a change of layer, and the
// text over both.
TEST_F(ScreenStack, MoveToBackAndFrontChangeTheScreenAsPreview) {
  Designer* d = open("PO01", "POSTCARDS");
  ASSERT_NE(d, nullptr);
  const QRect room = shownCanvas(d);
  const QRect first(room.topLeft(), QSize(100, 80)), second = first.translated(50, 30);
  const QRect overlap = (first & second).adjusted(4, 4, -4, -4);
  const QRect turnedBox(overlap.topLeft(), QSize(24, 40));
  d->EDITLAYOUT();
  ASSERT_NE(add(d, Descriptor::newRotText(0, 0, layouts::Turn::Left), turnedBox, QStringLiteral("HAY")), nullptr);
  QWidget* red = addPicture(d, first, pictureFile(dir, "red.bmp", kRed));
  QWidget* yellow = addPicture(d, second, pictureFile(dir, "yellow.bmp", kYellow));
  ASSERT_TRUE(red && yellow);
  const QPoint probe = overlap.bottomRight() - QPoint(2, 2);  // off the text
  const QRect inTurned = turnedBox.adjusted(2, 2, -2, -2);

  // Each step: the colour on top and the text, in Select Mode and in Preview alike.
  const auto expectAlike = [&](const char* step, QColor top) {
    SCOPED_TRACE(step);
    d->FORMVIEW();
    const QImage preview = onScreen(d->canvasWidget(), d->canvasWidget()->rect());
    d->EDITLAYOUT();
    const QImage select = onScreen(d->canvasWidget(), d->canvasWidget()->rect());
    EXPECT_EQ(QColor(preview.pixel(probe)).name(), top.name());
    EXPECT_EQ(QColor(select.pixel(probe)).name(), top.name());
    EXPECT_TRUE(sameInk(select.copy(inTurned), preview.copy(inTurned)));
  };
  // The red picture took the first free slot, so it lies above the yellow one.
  expectAlike("as added", kRed);
  d->OSELEDIT = red;
  d->MOVETOBACK();
  expectAlike("red to the back", kYellow);
  d->OSELEDIT = red;
  d->MOVETOFRONT();
  expectAlike("red to the front", kRed);
  // The layer goes before the slot: under the background, red lies under yellow whatever its slot.
  d->OSELIMAGE = red;
  d->SETUNDER();
  expectAlike("red beneath the background", kYellow);
  d->OSELIMAGE = red;
  d->SETOVER();
  expectAlike("red over the background again", kRed);
  closeUnsaved(d);
}

// The frame and handles of an object lying over a picture and of a picture lying under another
// show on the screen; ten arrow moves of the selection over a picture leave none of the earlier
// frames on it.
TEST_F(ScreenStack, TheSelectionFrameShowsOverPicturesAndLeavesNothingBehind) {
  Designer* d = open("BK01", "BOOKMARKS");
  ASSERT_NE(d, nullptr);
  const QRect room = shownCanvas(d);
  ASSERT_GE(room.width(), 140);
  const QRect sky(room.topLeft(), QSize(140, 200));
  const QRect under(sky.topLeft() + QPoint(30, 110), QSize(60, 60));
  const QRect blockBox(sky.topLeft() + QPoint(20, 20), QSize(60, 40));
  d->EDITLAYOUT();
  QWidget* lower = addPicture(d, under, pictureFile(dir, "red.bmp", kRed));
  QWidget* upper = addPicture(d, sky, pictureFile(dir, "sky.bmp", kSky));
  QWidget* block = add(d, Descriptor::newTextBlock(0, 0), blockBox);
  ASSERT_TRUE(lower && upper && block);
  // The red picture came first: it lies over the sky, so the sky must go over it.
  d->OSELEDIT = lower;
  d->MOVETOBACK();
  ASSERT_EQ(QColor(onScreen(d->canvasWidget(), under.adjusted(10, 10, -10, -10)).pixel(0, 0)).name(), kSky.name());
  // A press picks the first slot whose box holds the point: the sky, though the block lies over it.
  QTest::mouseClick(d->canvasWidget(), Qt::LeftButton, {}, blockBox.center());
  EXPECT_EQ(d->OSELEDIT.data(), upper);

  const auto expectHandles = [&](QWidget* object, const char* which) {
    SCOPED_TRACE(which);
    d->SETRECT(object);
    ASSERT_TRUE(d->ORECT());
    const QImage shot = onScreen(d->canvasWidget(), d->canvasWidget()->rect());
    const QRect framed = d->frame().toCanvas(*d->ORECT());
    for (const canvas::Grip g : {canvas::Grip::Top, canvas::Grip::Right, canvas::Grip::Bottom, canvas::Grip::Left,
                                 canvas::Grip::Corner}) {
      const QRect h = canvas::handleRect(framed, g);
      const QRect w = d->frame().toWidget(h.x(), h.y(), h.width(), h.height());
      EXPECT_EQ(QColor(shot.pixel(w.topLeft())).name(), QColor(Qt::black).name()) << int(g);
      EXPECT_EQ(QColor(shot.pixel(w.bottomRight())).name(), QColor(Qt::black).name()) << int(g);
    }
    // The frame's first dash along its top edge.
    EXPECT_EQ(QColor(shot.pixel(d->ORECT()->topLeft() + QPoint(1, 0))).name(), QColor(Qt::black).name());
  };
  expectHandles(block, "a block over a picture");
  expectHandles(lower, "a picture under a picture");

  // Ten moves of the block to the right over the sky; then only its last frame stands there.
  d->SETRECT(block);
  d->canvasWidget()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d->canvasWidget(); }, 30000));
  const QRect start = *d->ORECT();
  for (int i = 0; i < 10; ++i) {
    const QString failed = testutil::pressAsUser(Qt::Key_Right);
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return d->ORECT() && d->ORECT()->x() == start.x() + 10; }, 30000));
  const QRect now = *d->ORECT();
  QWidget* canvas = d->canvasWidget();
  const QImage shot = onScreen(canvas, canvas->rect());
  // Left of the last frame, where the earlier ones stood, the sky shows again.
  int left = 0;
  const QRect swept(start.left() - 4, start.top() - 4, now.left() - start.left(), start.height() + 8);
  for (int y = swept.top(); y <= swept.bottom(); ++y)
    for (int x = swept.left(); x <= swept.right(); ++x)
      if (QColor(shot.pixel(x, y)) != kSky) ++left;
  EXPECT_EQ(left, 0) << "pixels of earlier frames left in " << swept.x() << "," << swept.y() << " " << swept.width()
                     << "x" << swept.height();
  EXPECT_EQ(QColor(shot.pixel(now.topLeft() + QPoint(1, 0))).name(), QColor(Qt::black).name());
  // And nowhere does the screen differ from the window painted afresh as a whole.
  canvas->window()->repaint();
  EXPECT_TRUE(shot == onScreen(canvas, canvas->rect()));
  closeUnsaved(d);
}

// A frame picture under a text block draws only what lies beneath it into itself: the block's
// text is the block's own, not a second copy of it drawn by the frame picture.
TEST_F(ScreenStack, AFramePictureUnderATextDrawsNoCopyOfIt) {
  Designer* d = open("BK01", "BOOKMARKS");
  ASSERT_NE(d, nullptr);
  const QRect room = shownCanvas(d);
  const QRect frameBox(room.topLeft(), QSize(120, 80));
  const QRect blockBox(frameBox.topLeft() + QPoint(20, 20), QSize(80, 36));
  // A sky frame around a window of the key colour, through which what lies beneath shows.
  QImage window(40, 40, QImage::Format_RGB32);
  window.fill(kSky);
  for (int y = 4; y < 36; ++y)
    for (int x = 4; x < 36; ++x) window.setPixel(x, y, canvas::KEYCOLOUR);
  const QString file = dir.filePath("window.bmp");
  ASSERT_TRUE(window.save(file, "BMP"));
  d->EDITLAYOUT();
  QWidget* block = add(d, Descriptor::newTextBlock(0, 0), blockBox);
  ASSERT_NE(d->textBlockOf(block), nullptr);
  d->textBlockOf(block)->setPlainText(QStringLiteral("MEADOW"));
  ASSERT_NE(add(d, Descriptor::newFramePicture(0, 0), frameBox, file), nullptr);
  const QRect inBlock = blockBox.adjusted(2, 2, -2, -2);
  EXPECT_GT(count(inkOf(onScreen(d->canvasWidget(), inBlock))), 20);
  // What shows without the block is the empty canvas through the frame's window.
  block->hide();
  EXPECT_EQ(count(inkOf(onScreen(d->canvasWidget(), inBlock))), 0);
  block->show();
  closeUnsaved(d);
}

// The cases above again, on Xvfb with openbox, the keys typed by xdotool.
// The rightmost column of `image` holding ink on a white ground, -1 for none.
int rightmostInk(const QImage& image) {
  int right = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = image.width() - 1; x > right; --x)
      if (qGray(image.pixel(x, y)) < 160) right = x;
  return right;
}

// The advance of `rtf`'s first line laid out on one line as a block's drawing lays it out, in
// pixels at 96 to the inch.
qreal advanceOf(const QString& rtf) {
  QTextDocument doc;
  richedit::readRtf(rtf.toLatin1(), &doc);
  richedit::layOutAsDrawn(doc);
  doc.setTextWidth(1e7);
  doc.documentLayout()->blockBoundingRect(doc.begin());
  return doc.begin().layout()->lineAt(0).horizontalAdvance() * 96 / 1440;
}

// An italic word whose last letter's ink reaches past its block's right edge: Select Mode and
// Text Mode show that ink as far as Preview (and the paper) does, in three kinds and two
// alignments; when the block moves, none of it stays behind.
TEST_F(ScreenStack, AnItalicOverhangPastTheBlocksEdgeShowsInEveryModeAsInPreview) {
  struct Case {
    KindForm kind;
    const char* align;
  };
  for (const Case& c : {Case{{"PO01", "POSTCARDS"}, ""}, Case{{"BK01", "BOOKMARKS"}, "\\qr"},
                        Case{{"LA01", "LABELS"}, "\\qc"}}) {
    SCOPED_TRACE(c.kind.foid);
    Designer* d = open(c.kind.foid, c.kind.designer);
    ASSERT_NE(d, nullptr);
    const QRect room = shownCanvas(d);
    const QString rtf =
        QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}\\pard%1\\i\\f0\\fs72 Staff\\par}").arg(c.align);
    // The word fits by its letters' advances; its last f's curl does not.
    const int width = qCeil(advanceOf(rtf)) + 2 * richedit::kBlockBorder;
    const QRect blockBox(room.topLeft() + QPoint(4, 4), QSize(width, 64));
    ASSERT_GE(room.width(), blockBox.width() + 40);
    QWidget* block = addUnframedBlock(d, blockBox, rtf);
    ASSERT_NE(block, nullptr);
    const QRect around(blockBox.topLeft() + QPoint(0, 2), QSize(width + 30, blockBox.height() - 4));
    ASSERT_GE(room.right(), around.right());

    d->FORMVIEW();
    const int preview = rightmostInk(onScreen(d->canvasWidget(), around));
    EXPECT_GE(preview, width) << "the ink passes the block's edge";
    d->EDITLAYOUT();
    EXPECT_EQ(rightmostInk(onScreen(d->canvasWidget(), around)), preview) << "Select Mode";
    d->EDITFORM();
    d->textBlockOf(block)->setFocus();
    EXPECT_EQ(rightmostInk(onScreen(d->canvasWidget(), around)), preview) << "Text Mode";
    // Moved down out of the way, the block takes its ink with it.
    d->EDITLAYOUT();
    if (room.height() > 2 * blockBox.height() + 30) {
      block->move(block->pos() + QPoint(0, blockBox.height() + 10));
      EXPECT_EQ(rightmostInk(onScreen(d->canvasWidget(), around)), -1) << "after a move";
    }
    closeUnsaved(d);
  }
}

// Whether the dark ink of `shown` (text, not the canvas's grey marks) is that of `wanted`, another
// drawing of the same text that may stand a pixel or two away: at the best of those places, not
// more than a fifth of the pixels in disagreement.
::testing::AssertionResult sameTextInk(const QImage& shown, const QImage& wanted) {
  const auto dark = [](const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 128;
  };
  int inkWanted = 0, fewest = INT_MAX;
  for (int y = 0; y < wanted.height(); ++y)
    for (int x = 0; x < wanted.width(); ++x) inkWanted += dark(wanted, x, y);
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      int differ = 0;
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) differ += dark(shown, x, y) != dark(wanted, x - dx, y - dy);
      fewest = std::min(fewest, differ);
    }
  if (inkWanted > 20 && fewest * 5 <= inkWanted) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << fewest << " of " << inkWanted << " pixels differ";
}

// A justified italic word whose letters fit its block by their advances, pasted into a new
// bookmark's text field, shows whole on its one line in Select Mode, Text Mode and Preview, as it
// would in a block too wide for its last letter's curl to matter, and prints whole: Qt's fit by
// ink broke it and spread its first letters across the line.
TEST_F(ScreenStack, AJustifiedItalicWordWhoseLettersFitShowsAndPrintsWhole) {
  struct Case {
    const char* word;
    int halfPoints;
    QSize block;
  };
  for (const Case& c : {Case{"Bluff", 33, {50, 50}}, Case{"chief", 72, {102, 70}}}) {
    SCOPED_TRACE(c.word);
    Designer* d = open("BK01", "BOOKMARKS");
    ASSERT_NE(d, nullptr);
    const QRect room = shownCanvas(d);
    const QString rtf = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}\\pard\\qj\\i\\f0\\fs%1 %2\\par}")
                            .arg(c.halfPoints)
                            .arg(QLatin1String(c.word));
    ASSERT_LE(advanceOf(rtf), c.block.width() - 2 * richedit::kBlockBorder) << "the letters fit";
    const QRect blockBox(room.topLeft() + QPoint(4, 4), c.block);
    ASSERT_GE(room.width(), blockBox.width() + 40);
    QWidget* block = addUnframedBlock(d, blockBox, rtf);
    ASSERT_NE(block, nullptr);
    // The block and the room to its right its last letter's curl may reach into.
    const QRect around(blockBox.topLeft() + QPoint(2, 2), QSize(c.block.width() + 20, c.block.height() - 4));
    // The word whole, as a block ten times as wide draws it.
    QImage whole(around.size(), QImage::Format_RGB32);
    whole.fill(Qt::white);
    {
      QTextDocument doc;
      richedit::readRtf(rtf.toLatin1(), &doc);
      QPainter p(&whole);
      const qreal border = richedit::kBlockBorder - 2;
      richedit::drawDocument(p, doc, QRectF(border, border, 10 * c.block.width(), c.block.height()), 96, 96);
    }

    d->FORMVIEW();
    const QImage preview = onScreen(d->canvasWidget(), around);
    d->EDITLAYOUT();
    const QImage select = onScreen(d->canvasWidget(), around);
    d->EDITFORM();
    d->textBlockOf(block)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->textBlockOf(block)->hasFocus(); }, 3000));
    const QImage typing = onScreen(d->canvasWidget(), around);
    EXPECT_TRUE(sameTextInk(preview, whole)) << "Preview";
    EXPECT_TRUE(sameTextInk(select, whole)) << "Select Mode";
    EXPECT_TRUE(sameTextInk(typing, whole)) << "Text Mode";
    EXPECT_EQ(d->textBlockOf(block)->document()->begin().layout()->lineCount(), 1) << "the caret's line";

    // On paper the word is whole.
    EXPECT_EQ(printedWords(d, QLatin1String(c.word)), QStringList{QLatin1String(c.word)});
    closeUnsaved(d);
  }
}

// A block without a colour of its own over a dark photo stays transparent while it is typed in:
// the photo shows through it and its white text can be read, as in Preview.
TEST_F(ScreenStack, ABlockTypedInShowsThePhotoBeneathItAndItsWhiteText) {
  const QColor night(20, 30, 60);
  for (const KindForm& kind : {KindForm{"BK01", "BOOKMARKS"}, KindForm{"PO01", "POSTCARDS"}}) {
    SCOPED_TRACE(kind.foid);
    Designer* d = open(kind.foid, kind.designer);
    ASSERT_NE(d, nullptr);
    const QRect room = shownCanvas(d);
    const QRect photo(room.topLeft(), QSize(150, 80));
    const QRect blockBox(photo.topLeft() + QPoint(10, 10), QSize(120, 50));
    d->EDITLAYOUT();
    QWidget* block = add(d, Descriptor::newTextBlock(0, 0), blockBox);
    ASSERT_NE(d->textBlockOf(block), nullptr);
    d->textBlockOf(block)->setVALUE(
        QStringLiteral("{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}{\\colortbl;\\red255\\green255\\blue255;}"
                       "\\pard\\cf1\\b\\f0\\fs40 NIGHT\\par}"));
    ASSERT_NE(addPicture(d, photo, pictureFile(dir, "night.bmp", night)), nullptr);
    const QRect inBlock = blockBox.adjusted(2, 2, -2, -2);

    d->FORMVIEW();
    const QImage preview = onScreen(d->canvasWidget(), inBlock);
    d->EDITFORM();
    d->textBlockOf(block)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->textBlockOf(block)->hasFocus(); }, 30000));
    const QImage typing = onScreen(d->canvasWidget(), inBlock);
    int photoShown = 0, white = 0;
    for (int y = 0; y < typing.height(); ++y)
      for (int x = 0; x < typing.width(); ++x) {
        photoShown += QColor(typing.pixel(x, y)) == night;
        white += qGray(typing.pixel(x, y)) > 200;
      }
    EXPECT_GT(photoShown, typing.width() * typing.height() / 2) << "the photo shows through the block";
    EXPECT_LT(white, typing.width() * typing.height() / 3) << "the block is not painted white";
    EXPECT_TRUE(sameInk(typing, preview)) << "its white text shows as in Preview";
    closeUnsaved(d);
  }
}

// An italic's curl past its block's right edge, where a later object lies on paper - a block
// with a colour of its own, a bingo card - is covered by that object on the screen as on paper,
// in Select Mode and Text Mode, and shows again once the object is deleted; the same curl with
// nothing above it still shows. What a block adds is read as the difference it makes: the screen
// with it, and with it hidden; each reading is the screen as it stands and as the canvas
// repaints it whole, which must agree.
TEST_F(ScreenStack, AnOverhangUnderALaterObjectIsCoveredInEveryModeAsOnPaper) {
  struct Case {
    KindForm kind;
    bool card;  // covered by a bingo card, else by a block with a colour
  };
  for (const Case& c : {Case{{"PO01", "POSTCARDS"}, false}, Case{{"BI01", "BINGO"}, true}}) {
    SCOPED_TRACE(c.kind.foid);
    Designer* d = open(c.kind.foid, c.kind.designer);
    ASSERT_NE(d, nullptr);
    const QRect room = shownCanvas(d);
    const QString rtf = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Z003;}}\\pard\\qr\\f0\\fs80 Hoof\\par}");
    // The word fits by its letters' advances; its last f's curl does not.
    const int width = qCeil(advanceOf(rtf)) + 2 * richedit::kBlockBorder;
    d->EDITLAYOUT();
    QRect cover(room.topLeft() + QPoint(width + 4, 4), QSize(60, 100));
    if (c.card) {
      d->perform(QStringLiteral("ADDBINGOFIELD"));
      int card = 0;
      for (int n = 1; n <= layouts::LayoutSlots::Count && card == 0; ++n)
        if (d->DOC.ALAYOUT[n].descriptor.kindLetter() == 'B') card = n;
      ASSERT_GT(card, 0);
      // Moved where the curl reaches, as the mouse moves it: the control, then its slot.
      const layouts::Descriptor& was = d->DOC.ALAYOUT[card].descriptor;
      cover = QRect(cover.topLeft(), QSize(was.w(), was.h()));
      d->slotControl(card)->setGeometry(cover);
      const QRect up = d->frame().toCanvas(cover);
      ASSERT_TRUE(d->DOC.SETPLACE(card, up.x(), up.y(), up.width(), up.height()));
    }
    // Beside the cover, its right edge against the cover's left one.
    const QRect blockBox(QPoint(cover.left() - width, cover.top() + (c.card ? 12 : 0)), QSize(width, 100));
    ASSERT_TRUE(room.contains(blockBox));
    QWidget* block = add(d, Descriptor::newTextBlock(0, 0), blockBox);
    ASSERT_NE(d->textBlockOf(block), nullptr);
    d->textBlockOf(block)->setVALUE(rtf);
    // The same word with nothing beside it, below.
    const QRect freeBox = blockBox.translated(0, blockBox.height() + 16);
    QWidget* free = nullptr;
    QWidget* coloured = nullptr;
    if (!c.card) {
      ASSERT_TRUE(room.contains(freeBox));
      free = add(d, Descriptor::newTextBlock(0, 0), freeBox);
      ASSERT_NE(d->textBlockOf(free), nullptr);
      d->textBlockOf(free)->setVALUE(rtf);
      Descriptor withColour = Descriptor::newTextBlock(0, 0);
      ASSERT_TRUE(layouts::applyEdit(withColour, layouts::Edit::BgColor, {}, kYellow));
      coloured = add(d, withColour, cover);
      ASSERT_NE(coloured, nullptr);
    }
    // Another object is selected: no frame over the curls.
    ASSERT_NE(add(d, Descriptor::newImage(0, 0), QRect(room.bottomRight() - QPoint(30, 30), QSize(24, 24))), nullptr);
    // Right of the block's edge, inside what the cover fills on paper (a block's colour stands
    // a few pixels inside its box), and right of the free block's edge.
    const QRect covered(blockBox.right() + 4, blockBox.top() + 4, 20, blockBox.height() - 8);
    const QRect open(freeBox.right() + 1, freeBox.top() + 4, 20, freeBox.height() - 8);
    const auto shown = [&](const QRect& area) {
      const QImage now = onScreen(d->canvasWidget(), area);
      d->canvasWidget()->repaintWithSelection();
      const QImage whole = onScreen(d->canvasWidget(), area);
      EXPECT_TRUE(now == whole) << "the screen shows what the canvas repainted whole shows";
      return whole;
    };
    const auto added = [&](QWidget* b, const QRect& area) {
      const QImage with = shown(area);
      b->hide();
      const QImage without = shown(area);
      b->show();
      return count(addedInk(with, without));
    };

    d->FORMVIEW();
    const QImage preview = onScreen(d->canvasWidget(), QRect(blockBox.topLeft(), QSize(width + 30, 100)));
    EXPECT_GE(rightmostInk(preview), width) << "the curl passes the edge";
    d->EDITLAYOUT();
    EXPECT_EQ(added(block, covered), 0) << "Select Mode";
    if (free) EXPECT_GT(added(free, open), 20) << "Select Mode, nothing above";
    d->EDITFORM();
    d->textBlockOf(block)->setFocus();
    EXPECT_EQ(added(block, covered), 0) << "Text Mode";
    if (free) EXPECT_GT(added(free, open), 20) << "Text Mode, nothing above";
    // Deleted in Select Mode, the cover leaves the curl showing at once, as on paper.
    if (coloured) {
      d->EDITLAYOUT();
      d->OSELEDIT = coloured;
      d->perform(QStringLiteral("DELETEOBJECT"));
      EXPECT_GT(added(block, covered), 5) << "the cover deleted";
    }
    closeUnsaved(d);
  }
}

// An italic's curl through what the user does to its block: moved by the keys and the mouse,
// sized by a handle, typed in and the typing undone, and deleted. After each step the screen is
// what the canvas repainted whole shows: no curl left behind where the block was, none missing
// where it is.
TEST_F(ScreenStack, AnOverhangLeavesNothingBehindThroughMovesSizingTypingUndoAndDeletion) {
  Designer* d = open("PO01", "POSTCARDS");
  ASSERT_NE(d, nullptr);
  DesignerCanvas* canvas = d->canvasWidget();
  const QRect room = shownCanvas(d);
  const QString rtf = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Z003;}}\\pard\\qr\\f0\\fs80 Hoof\\par}");
  const int width = qCeil(advanceOf(rtf)) + 2 * richedit::kBlockBorder;
  const QRect blockBox(room.topLeft() + QPoint(10, 10), QSize(width, 100));
  ASSERT_TRUE(room.contains(blockBox.adjusted(0, 0, 80, 60)));
  d->EDITLAYOUT();
  QWidget* block = add(d, Descriptor::newTextBlock(0, 0), blockBox);
  ASSERT_NE(d->textBlockOf(block), nullptr);
  d->textBlockOf(block)->setVALUE(rtf);
  const QRect watched = blockBox.adjusted(-20, -20, 100, 80) & room;
  const auto expectUpToDate = [&](const char* step) {
    const QImage now = onScreen(canvas, watched);
    canvas->repaintWithSelection();
    const QImage whole = onScreen(canvas, watched);
    EXPECT_TRUE(now == whole) << step;
    return whole;
  };
  d->FORMVIEW();
  d->EDITLAYOUT();
  EXPECT_GT(rightmostInk(expectUpToDate("shown")), blockBox.right() - watched.left()) << "the curl passes the edge";

  // Five steps right by the keys.
  d->SETRECT(block);
  canvas->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == canvas; }, 3000));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(testutil::pressAsUser(Qt::Key_Right).isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return block->x() == blockBox.x() + 5; }, 3000));
  expectUpToDate("moved by the keys");
  // Dragged by the mouse, then sized by its corner handle.
  const auto drag = [&](QPoint from, QPoint to) {
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
      const QPoint at = from + (to - from) * step / 4;
      QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(canvas, &move);
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
  };
  const QRect before = block->geometry();
  drag(before.center(), before.center() + QPoint(12, 20));
  ASSERT_EQ(block->geometry(), before.translated(12, 20));
  expectUpToDate("dragged");
  ASSERT_TRUE(d->ORECT());
  const QRect up = d->frame().toCanvas(*d->ORECT());
  const QRect handle = canvas::handleRect(up, canvas::Grip::Corner);
  const QRect corner = d->frame().toWidget(handle.x(), handle.y(), handle.width(), handle.height());
  const QSize was = block->size();
  drag(corner.center(), corner.center() + QPoint(30, 16));
  ASSERT_NE(block->size(), was);
  expectUpToDate("sized");
  // A letter typed after the word moves the curl; Undo brings it back.
  d->EDITFORM();
  auto* text = d->textBlockOf(block);
  text->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return text->hasFocus(); }, 3000));
  text->moveCursor(QTextCursor::End);
  ASSERT_TRUE(testutil::pressAsUser(Qt::Key_Backspace).isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return text->toPlainText() == QStringLiteral("Hoo"); }, 3000));
  expectUpToDate("typed");
  ASSERT_TRUE(testutil::pressAsUser(Qt::Key_Z, Qt::ControlModifier).isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return text->toPlainText() == QStringLiteral("Hoof"); }, 3000));
  expectUpToDate("undone");
  // Deleted: nothing of it stays.
  d->EDITLAYOUT();
  d->OSELEDIT = block;
  d->perform(QStringLiteral("DELETEOBJECT"));
  EXPECT_EQ(count(inkOf(expectUpToDate("deleted"))), 0);
  closeUnsaved(d);
}

// The ink of `image` (darker than mid-grey) inside `area`: its bounding box, and the mask.
struct Ink {
  QRect box;
  QImage mask;
};
Ink darkInk(const QImage& image, const QRect& area) {
  Ink ink{{}, QImage(area.size(), QImage::Format_Mono)};
  ink.mask.fill(0);
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x) {
      const QPoint at = area.topLeft() + QPoint(x, y);
      if (!image.rect().contains(at) || qGray(image.pixel(at)) >= 128) continue;
      ink.mask.setPixel(x, y, 1);
      ink.box |= QRect(at, QSize(1, 1));
    }
  return ink;
}

// A new wallet calendar on its card (the canvas: the copy at the canvas's pixels to the inch)
// as the screen shows it in Select Mode and Preview, and as the paper prints it, read at that
// scale from the printed PDF: its ink lies inside the card in both modes, as wide as on paper,
// and Preview draws it as the paper prints it - its lettering, weights and the foot of its body.
TEST_F(ScreenStack, ANewWalletCalendarLiesOnItsCardAndPreviewShowsItAsItPrints) {
  Designer* d = open("CA01", "CALENDARS");
  ASSERT_NE(d, nullptr);
  QWidget* canvas = d->canvasWidget();
  const QRect card = canvas->rect();
  ASSERT_EQ(canvas->visibleRegion().boundingRect(), card) << "the whole card on the screen";
  int slot = 0;
  for (int n = 1; n <= layouts::LayoutSlots::Count && slot == 0; ++n)
    if (d->DOC.ALAYOUT[n].descriptor.kindLetter() == 'Y') slot = n;
  ASSERT_GT(slot, 0);
  // The calendar's place and what lies below it, where the foot of its body prints.
  const QRect place = slotBox(d->DOC.ALAYOUT[slot].descriptor, d->frame().height()).adjusted(-2, -2, 2, 12) & card;
  const auto& format = d->DOC.APRINTS;
  const double ppi = d->NENDX() / format[layouts::FormatArray::SUBW].toDouble();
  EXPECT_NEAR(d->NTOPY() / format[layouts::FormatArray::SUBH].toDouble(), ppi, 0.5) << "one scale across and down";

  d->EDITLAYOUT();
  const Ink select = darkInk(onScreen(canvas, card), card);
  d->FORMVIEW();
  const Ink preview = darkInk(onScreen(canvas, card), place);

  // One sheet printed into a PDF on paper without margins, read at the canvas's scale.
  const QString pdf = dir.filePath(QStringLiteral("calendar.pdf"));
  print::PRINTINGDEVICE& device = *shell->PRINTER();
  device.setPdfFile(pdf);
  device.printer().setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
  const int perSheet = format[layouts::FormatArray::NSUB].toInt();
  asker.answerDialog([perSheet](QDialog& q) {
    q.findChild<QLineEdit*>(QStringLiteral("SINGLELINEEDIT1"))->setText(QString::number(perSheet));
    q.findChild<QPushButton*>(QStringLiteral("PUSHBUTTON1"))->click();
    return q.result();
  });
  d->PRINTIT();
  const testutil::ProcessResult r = testutil::run(
      QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(ppi), QStringLiteral("-f"), QStringLiteral("1"),
                                   QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), pdf,
                                   dir.filePath(QStringLiteral("sheet"))});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  const QImage sheet = QImage(dir.filePath(QStringLiteral("sheet-1.png"))).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(sheet.isNull());
  // The first copy's card on the sheet: the form puts its bottom-left corner there, inches from
  // the sheet's left and bottom edges.
  const QPoint cardOnSheet(qRound(format[1].toDouble() * ppi),
                           qRound((format[layouts::FormatArray::FHIG].toDouble() - format[2].toDouble() -
                                   format[layouts::FormatArray::SUBH].toDouble()) * ppi));
  // The paper's calendar at the offset (within two pixels either way) where it best meets Preview's.
  Ink paper;
  int differ = -1;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const QPoint shift = cardOnSheet + QPoint(dx, dy);
      Ink at = darkInk(sheet, place.translated(shift));
      int n = 0;
      for (int y = 0; y < place.height(); ++y)
        for (int x = 0; x < place.width(); ++x) n += at.mask.pixelIndex(x, y) != preview.mask.pixelIndex(x, y);
      if (differ < 0 || n < differ) {
        differ = n;
        at.box.translate(-shift);
        paper = at;
      }
    }
  const int paperInk = count(paper.mask), previewInk = count(preview.mask);
  std::printf("calendar ink: paper %d px, Preview %d px, %d px differ (%.1f %%); boxes paper %d,%d %dx%d, "
              "Preview %d,%d %dx%d, Select Mode %d,%d %dx%d, card %dx%d\n",
              paperInk, previewInk, differ, 100.0 * differ / std::max(1, paperInk), paper.box.x(), paper.box.y(),
              paper.box.width(), paper.box.height(), preview.box.x(), preview.box.y(), preview.box.width(),
              preview.box.height(), select.box.x(), select.box.y(), select.box.width(), select.box.height(),
              card.width(), card.height());
  ASSERT_GT(paperInk, 1000) << "the calendar printed";

  // Inside the card in both modes, as wide as the paper's.
  EXPECT_TRUE(card.contains(select.box)) << "Select Mode";
  EXPECT_TRUE(card.contains(preview.box)) << "Preview";
  EXPECT_LE(std::abs(select.box.width() - paper.box.width()), 2) << "Select Mode";
  // Preview is the paper's picture: the same extent, its foot included, and the same ink but
  // for the shading of the letters' edges.
  EXPECT_LE(std::max({std::abs(preview.box.left() - paper.box.left()), std::abs(preview.box.top() - paper.box.top()),
                      std::abs(preview.box.right() - paper.box.right()),
                      std::abs(preview.box.bottom() - paper.box.bottom())}),
            1);
  EXPECT_LE(differ, paperInk / 10);
  closeUnsaved(d);
}

TEST(ScreenStackOnX, TheScreenCasesPassOnARealXServerWithAWindowManager) {
  testutil::expectCasesPassOnX(QStringLiteral("ScreenStack.*"), 11);
}
