/*
 * Exercises owner-drawn controls through real Qt events and painting: a mouse-tracked selection, a
 * hyperlink label, a text control, bitmap buttons, a font description, a keyed tree view and the
 * theme switch. OwnerWindow counts calls to methods invoked by name, and FakeUrls records the
 * texts a link hands on instead of opening them. FixedButton pins caption size so layout
 * rectangles can be compared exactly. ownerFont is a face, size and slant unlike the application
 * default, so any change a control makes to its owner's font is caught by comparing against it.
 */
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "utilities/gui/canvasarea.h"
#include "utilities/gui/objectvalue.h"
#include "utilities/gui/urlhandler.h"
#include "utilities/gui/zelbitmapbutton.h"
#include "utilities/gui/zeldropdownbitmapbutton.h"
#include "utilities/gui/zelfont.h"
#include "utilities/gui/zelhyperlink.h"
#include "utilities/gui/zelmousetrackselection.h"
#include "utilities/gui/zeltreeview.h"
#include "utilities/gui/zelxpthemes.h"
#include "utilities/ownercall.h"

using namespace utilities;

namespace {

// Link and Go are Q_INVOKABLE so they can be reached by name; the tests expect a control named
// "Link" or "Go" to land in one of them, and each call adds one to clicks.
class OwnerWindow : public QWidget {
  Q_OBJECT
 public:
  int clicks = 0;
  Q_INVOKABLE void Link() { ++clicks; }
  Q_INVOKABLE void Go() { ++clicks; }
};

// Registers itself as the current handler for its whole lifetime and unregisters on destruction,
// so it must be declared before, and outlive, any link clicked in a test.
struct FakeUrls : UrlHandler {
  QStringList opened;
  bool open(const QString& item) override {
    opened << item;
    return true;
  }
  FakeUrls() { UrlHandler::setCurrent(this); }
  ~FakeUrls() override { UrlHandler::setCurrent(nullptr); }
};

// Measures every caption as 40 x 13, so that the layout table can be checked exactly.
class FixedButton : public ZELBITMAPBUTTON {
 public:
  using ZELBITMAPBUTTON::ZELBITMAPBUTTON;
 protected:
  // Every caption measures 40 x 13, so a centred caption in a 100-wide button starts at x = (100 -
  // 40) / 2 = 30, as the table below expects.
  QSize measureCaption(QPainter&, const QString&) override { return {40, 13}; }
};

// Two fonts built here compare equal, so the tests can build a fresh one to check that the owner's
// font was left as set.
QFont ownerFont() {
  QFont f(QStringLiteral("DejaVu Serif"));
  f.setPointSize(17);
  f.setItalic(true);
  return f;
}

}  // namespace

// TRACKSTART runs until the left button is released, so the drag has to be scripted ahead of it on
// a zero-delay timer that fires inside that wait.
TEST(ZelMouseTrackSelection, DragGivesANormalisedRectangleAndItsSizeLabel) {
  QWidget window;
  window.resize(300, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint start = window.mapToGlobal(QPoint(150, 100));
  QCursor::setPos(start);
  // Tracking reads the real pointer position, so where the platform ignores setPos the results
  // below would mean nothing.
  if (QCursor::pos() != start) GTEST_SKIP() << "this platform cannot place the pointer";
  ZELMOUSETRACKSELECTION tracker(&window);
  tracker.SHOWCOORDS(true);
  QString label;
  QImage during;
  // Queued before TRACKSTART, because nothing after that call runs until tracking ends. From the
  // start (150, 100) to (30, 55) the rectangle is 150 - 30 = 120 wide and 100 - 55 = 45 high.
  QTimer::singleShot(0, [&] {
    // Up and to the left of the start: the result is still left <= right, top <= bottom.
    QTest::mouseMove(&window, QPoint(30, 55));
    QTest::keyClick(&window, Qt::Key_Escape);  // keys do not end tracking
    EXPECT_TRUE(tracker.tracking());
    label = tracker.sizeLabel();
    during = window.grab().toImage();
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(30, 55));
  });
  tracker.TRACKSTART();
  const QRect r = tracker.TRACKRECT();
  EXPECT_EQ(r.topLeft(), window.mapToGlobal(QPoint(30, 55)));
  EXPECT_EQ(r.width(), 120);
  EXPECT_EQ(r.height(), 45);
  EXPECT_EQ(label, QStringLiteral("120x45"));
  // The outline inverted the window's background along its top edge.
  const QColor back = window.palette().color(QPalette::Window);
  // (60, 55) lies on the rectangle's top edge: y equals the top, and x falls between 30 and 150.
  const QColor edge = during.pixelColor(60, 55);
  EXPECT_EQ(edge, QColor(255 - back.red(), 255 - back.green(), 255 - back.blue()));

  // Dragging beyond the window pins the corner at its edge.
  QCursor::setPos(start);
  QTimer::singleShot(0, [&] {
    // (400, 260) lies beyond both edges of the 300 x 200 window. QRect's bottomRight is one pixel
    // inside, so a corner pinned at the edge gives (299, 199) + (1, 1) = (300, 200).
    QTest::mouseMove(&window, QPoint(400, 260));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(400, 260));
  });
  tracker.TRACKSTART();
  EXPECT_EQ(tracker.TRACKRECT().bottomRight() + QPoint(1, 1), window.mapToGlobal(QPoint(300, 200)));
}

TEST(ZelHyperlink, ReleaseCallsTheOwnersMethodOrHandsTheTextToTheUrlHandler) {
  FakeUrls urls;
  OwnerWindow owner;
  owner.setFont(ownerFont());
  owner.resize(300, 100);
  ZELHYPERLINK link(&owner, QStringLiteral("Link"), QPoint(10, 10), QSize(50, 20));
  link.CAPTION(QStringLiteral("Visit us"));
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

  // No action is set, so the click calls the owner's Link, which matches the link's name, and no
  // URL is opened.
  QTest::mouseClick(&link, Qt::LeftButton);
  EXPECT_EQ(owner.clicks, 1);
  EXPECT_TRUE(urls.opened.isEmpty());

  // With an action set, the click hands it to the URL handler and the owner's method is not
  // called.
  link.ACTION(QStringLiteral("https://example.org/"));
  QTest::mouseClick(&link, Qt::LeftButton);
  EXPECT_EQ(owner.clicks, 1);
  EXPECT_EQ(urls.opened, QStringList{"https://example.org/"});

  // No action and an owner without the method: the caption is opened.
  ZELHYPERLINK bare(&owner, QStringLiteral("Nothing"), QPoint(10, 50), QSize(50, 20));
  bare.CAPTION(QStringLiteral("file:///tmp"));
  // OwnerWindow has no method called Nothing and no action is set, so the caption goes to the
  // handler.
  QTest::mouseClick(&bare, Qt::LeftButton);
  EXPECT_EQ(urls.opened.last(), QStringLiteral("file:///tmp"));

  // The label underlined a copy: the owner and its font are as they were.
  EXPECT_EQ(owner.font(), ownerFont());
  EXPECT_FALSE(owner.font().underline());
  EXPECT_TRUE(link.FONT().underline());
  EXPECT_EQ(link.TEXTCOLOR(), QColor(0, 0, 255));
  EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
  // Auto-size fits the caption, keeping the top-left corner.
  QApplication::processEvents();
  // The caption was set before the window showed; processing events and repainting lets the
  // auto-size take the caption's measured width.
  link.repaint();
  EXPECT_EQ(link.pos(), QPoint(10, 10));
  EXPECT_EQ(link.width(), QFontMetrics(link.FONT()).horizontalAdvance(QStringLiteral("Visit us")));
}

TEST(ZelCustomTextCntrl, CaptionFontAndColourFollowTheirRules) {
  QWidget owner;
  // The control starts with no caption; TEXTVALUE sets the caption and returns it, and an invalid
  // colour throws, leaving the colour unset.
  ZELCUSTOMTEXTCNTRL c(&owner, QStringLiteral("C"), QPoint(0, 0), QSize(40, 20));
  EXPECT_EQ(c.CAPTION(), QString());
  EXPECT_EQ(c.TEXTVALUE(QStringLiteral("Hello")), QStringLiteral("Hello"));
  EXPECT_EQ(c.CAPTION(), QStringLiteral("Hello"));
  EXPECT_THROW(c.TEXTCOLOR(QColor()), std::invalid_argument);
  EXPECT_FALSE(c.TEXTCOLOR().has_value());
  // Without a font of its own, an owner's own font is lent as a copy, never stored.
  owner.setFont(ownerFont());
  EXPECT_EQ(c.FONT(), ownerFont());
  EXPECT_FALSE(c.hasOwnFont());
  QWidget plain;
  // plain has no font set, so asking for a font gives the control one of its own, unlike c above.
  ZELCUSTOMTEXTCNTRL d(&plain, QStringLiteral("D"), QPoint(0, 0), QSize(40, 20));
  d.FONT();
  EXPECT_TRUE(d.hasOwnFont());
}

TEST(ZelBitmapButton, CaptionAndImageRectanglesFollowTheLayoutTable) {
  QWidget owner;
  // In a 100 x 60 button with a 16 x 16 image and a 40 x 13 caption, centring puts the image at x
  // = 42 and, in CENTER, at y = (60 - 16) / 2 = 22. The outer parts keep 8 pixels from each edge:
  // LEFT's caption starts at x = 8 and its image ends at x = 91 = 100 - 8 - 1.
  FixedButton button(&owner, QStringLiteral("Go"), QPoint(0, 0), QSize(100, 60));
  ImageList images(QSize(16, 16));
  button.IMAGELIST(&images);
  button.CAPTION(QStringLiteral("caption"));
  QImage img(100, 60, QImage::Format_RGB32);
  QPainter dc(&img);
  struct Row {
    const char* pos;
    QRect image, text;
  };
  const Row rows[] = {
      {"BOTTOM", QRect(QPoint(42, 8), QPoint(57, 23)), QRect(QPoint(30, 39), QPoint(69, 51))},
      {"TOP", QRect(QPoint(42, 36), QPoint(57, 51)), QRect(QPoint(30, 8), QPoint(69, 20))},
      {"LEFT", QRect(QPoint(76, 22), QPoint(91, 37)), QRect(QPoint(8, 23), QPoint(47, 35))},
      {"RIGHT", QRect(QPoint(8, 22), QPoint(23, 37)), QRect(QPoint(52, 23), QPoint(91, 35))},
      {"CENTER", QRect(QPoint(42, 22), QPoint(57, 37)), QRect(QPoint(30, 23), QPoint(69, 35))},
  };
  for (const Row& r : rows) {
    button.CAPTIONPOS(QString::fromLatin1(r.pos));
    EXPECT_EQ(button.CALCIMAGERECT(), r.image) << r.pos;
    EXPECT_EQ(button.CALCTEXTRECT(dc), r.text) << r.pos;
  }
  // An unknown position is replaced by CENTER, and the setter returns what it kept.
  EXPECT_EQ(button.CAPTIONPOS(QStringLiteral("DIAGONAL")), QStringLiteral("CENTER"));
  // The lower-case name is accepted as BOTTOM; the disabled rectangles below are the BOTTOM row,
  // each moved 2 pixels down.
  button.CAPTIONPOS(QStringLiteral("bottom"));
  button.setEnabled(false);  // disabled (like pressed) moves both down 2 pixels
  EXPECT_EQ(button.CALCIMAGERECT(), QRect(42, 10, 16, 16));
  EXPECT_EQ(button.CALCTEXTRECT(dc), QRect(30, 41, 40, 13));
  button.CAPTION(QString());
  // With no caption the text rectangle is the button less 6 pixels per side: 100 - 12 = 88 by 60 -
  // 12 = 48.
  EXPECT_EQ(button.CALCTEXTRECT(dc), QRect(6, 6, 88, 48));  // empty caption: no move

  FixedButton dropdownBase(&owner, QStringLiteral("X"), QPoint(0, 0), QSize(100, 60));
  // The expected x of 42 equals a 100-wide button's, so the extra 14 pixels of this 114-wide
  // button are left out when the image is centred.
  ZELDROPDOWNBITMAPBUTTON drop(&owner, QStringLiteral("D"), QPoint(0, 0), QSize(114, 60));
  drop.IMAGELIST(&images);
  EXPECT_EQ(drop.CALCIMAGERECT(), QRect(42, 22, 16, 16));  // centred left of the arrow zone
}

TEST(ZelBitmapButton, PressAndReleaseInsideClicksTheOwnerOnce) {
  OwnerWindow owner;
  owner.setFont(ownerFont());
  owner.resize(300, 200);
  ZELBITMAPBUTTON button(&owner, QStringLiteral("Go"), QPoint(20, 20), QSize(100, 60));
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(50, 30));
  EXPECT_TRUE(button.pressed());
  EXPECT_EQ(button.themeState(), PBS_PRESSED);
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(50, 30));
  EXPECT_EQ(owner.clicks, 1);
  EXPECT_FALSE(button.pressed());
  EXPECT_TRUE(button.focused());

  // Sliding off un-presses; releasing outside runs nothing.
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(50, 30));
  // Built by hand so that the move carries the held left button, which counts as a drag off the
  // button rather than a hover.
  QMouseEvent drag(QEvent::MouseMove, QPointF(150, 30), button.mapToGlobal(QPointF(150, 30)), Qt::NoButton,
                   Qt::LeftButton, {});
  QApplication::sendEvent(&button, &drag);
  EXPECT_FALSE(button.pressed());
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(150, 30));
  EXPECT_EQ(owner.clicks, 1);

  // Space and click() each run the owner's Go once, like a release inside.
  QTest::keyClick(&button, Qt::Key_Space);
  EXPECT_EQ(owner.clicks, 2);
  button.click();
  EXPECT_EQ(owner.clicks, 3);
  // The button filled a copy from the stock font: the owner's stays as it was.
  EXPECT_EQ(owner.font(), ownerFont());
  EXPECT_EQ(button.FONT(), QApplication::font());
}

TEST(ZelBitmapButton, ThemedAndClassicLooksBothPaintAndImagesFollowTheState) {
  QWidget owner;
  ZELBITMAPBUTTON button(&owner, QStringLiteral("B"), QPoint(0, 0), QSize(80, 40));
  // The theme is on by default; the image list holds red, green and blue at positions 0, 1 and 2.
  EXPECT_TRUE(ZELXPTHEMESLOADED());
  EXPECT_TRUE(button.USEXPTHEME());
  ImageList images(QSize(16, 16));
  for (QColor c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
    QPixmap pm(16, 16);
    pm.fill(c);
    images.add(pm);
  }
  button.IMAGELIST(&images);
  button.CAPTIONPOS(QStringLiteral("LEFT"));
  const auto shot = [&button] {
    QImage img(button.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    button.DRAW(p);
    return img;
  };
  const QImage themed = shot();
  // With LEFT the image sits on the right: in 80 x 40 it spans x 56 to 71 and y 12 to 27, so (64,
  // 20) falls inside it.
  EXPECT_EQ(themed.pixelColor(64, 20), QColor(Qt::red));  // image 0, 8 pixels from the right edge
  button.USEXPTHEME(false);
  const QImage classic = shot();
  EXPECT_NE(themed, classic);
  EXPECT_EQ(classic.pixelColor(0, 0), button.palette().color(QPalette::Light));  // classic raised frame
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(shot().pixelColor(64, 22), QColor(Qt::green));  // pressed: image 1, 2 pixels down
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
  // Without a style to theme with, the button draws classic whatever its flag says.
  ZELUSETHEMESTYLE(nullptr);
  button.USEXPTHEME(true);
  EXPECT_EQ(shot(), classic);
  ZELUSETHEMESTYLE(QApplication::style());
  EXPECT_EQ(OPENTHEMEDATA(&button, QStringLiteral("EDIT")), nullptr);
}

TEST(ZelFont, FromHandleKeepsSignedAnglesAndWeight) {
  LogFont lf;
  lf.height = -13;
  // Negative angles must survive the conversion; a weight of 700 has to come back as bold.
  lf.escapement = -900;
  lf.orientation = -900;
  lf.weight = 700;
  lf.italic = 1;
  lf.faceName = QStringLiteral("DejaVu Sans");
  // Everything from the first NUL onward is dropped from the face name, as the check on faceName
  // expects.
  lf.faceName.append(QChar(0)).append(QStringLiteral("junk"));
  ZelFont font;
  font.FROMHANDLE(lf);
  EXPECT_TRUE(font.changed());
  EXPECT_EQ(font.description().escapement, -900);
  EXPECT_EQ(font.description().orientation, -900);
  EXPECT_EQ(font.description().weight, 700);
  EXPECT_EQ(font.description().faceName, QStringLiteral("DejaVu Sans"));
  EXPECT_TRUE(font.CREATE().bold());
  EXPECT_TRUE(font.CREATE().italic());
  QWidget w;
  w.resize(100, 30);
  w.move(40, 70);
  // The widget was moved to (40, 70), yet its canvas area starts at (0, 0) with the widget's own
  // size.
  EXPECT_EQ(CANVASAREA(&w), QRect(0, 0, 100, 30));
}

TEST(ZelTreeView, ItemsAreAddedByNameAndCanShowAnExpandButtonBeforeChildren) {
  ZELTREEVIEW tree;
  // The last argument asks for an expand button before the item has children. An unknown parent
  // makes ADDITEM fail, and INSERTITEM with "FIRST" puts "a" before "b".
  EXPECT_TRUE(tree.ADDITEM(QString(), QStringLiteral("ROOT"), QStringLiteral("Root"), true));
  EXPECT_TRUE(tree.ADDITEM(QStringLiteral("ROOT"), QStringLiteral("B"), QStringLiteral("b")));
  EXPECT_TRUE(tree.INSERTITEM(QStringLiteral("ROOT"), QStringLiteral("FIRST"), QStringLiteral("A"), QStringLiteral("a")));
  EXPECT_FALSE(tree.ADDITEM(QStringLiteral("NOPE"), QStringLiteral("C"), QStringLiteral("c")));
  // Keys are looked up without regard to case: "root" finds the item added as "ROOT".
  QTreeWidgetItem* root = tree.item(QStringLiteral("root"));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
  EXPECT_EQ(root->child(0)->text(0), QStringLiteral("a"));
  EXPECT_EQ(tree.item(QStringLiteral("B"))->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

#include "controls_test.moc"
