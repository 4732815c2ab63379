/*
 * Checks ZELTOOLSBAR1: its strip of 16 x 16 pictures laid side by side, each drawn, distinct and
 * within sixteen colours, and that pictures taken from it as toolbar icons show the same pixels
 * and pass clicks to the connected handlers.
 */
#include <QAction>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "utilities/gui/zeltoolsbar1.h"

using namespace utilities;

TEST(ZelToolsBar1, ItsStripHoldsFortySevenDistinctPicturesInSixteenColours) {
  const QImage strip = ZELTOOLSBAR1::strip();
  // 47 pictures of 16 pixels each give 47 × 16 = 752 columns.
  ASSERT_EQ(strip.size(), QSize(752, 16));
  EXPECT_LE(strip.colorCount(), 16);
  const QRgb ground = qRgb(192, 192, 192);
  EXPECT_EQ(strip.pixel(0, 0), ground);
  QSet<QByteArray> seen;
  for (int n = 0; n < ZELTOOLSBAR1::PICTURES; ++n) {
    // Converting each cell to RGB32 makes both the pixel comparison and the raw bytes used as a
    // key independent of the strip's indexed format.
    const QImage cell = strip.copy(16 * n, 0, 16, 16).convertToFormat(QImage::Format_RGB32);
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) drawn += cell.pixel(x, y) != ground;
    EXPECT_GT(drawn, 10) << "picture " << n << " is (nearly) empty";
    // Identical pictures give identical bytes, so a set smaller than PICTURES means two cells
    // repeat.
    seen.insert(QByteArray(reinterpret_cast<const char*>(cell.constBits()), cell.sizeInBytes()));
  }
  EXPECT_EQ(seen.size(), ZELTOOLSBAR1::PICTURES) << "two pictures are the same";

  EXPECT_EQ(ZELTOOLSBAR1().SIZE(), QSize(752, 16));
  EXPECT_EQ(ZELTOOLSBAR1(gui::LR_DEFAULTCOLOR, 376, 8).SIZE(), QSize(376, 8));
}

TEST(ZelToolsBar1, ToolBarButtonsShowTheirCellsAndTheirClicksReachTheOwner) {
  const ZELTOOLSBAR1 bitmap;
  QToolBar bar;
  bar.setIconSize(QSize(16, 16));
  QList<int> clicked;  // what the owner was told
  for (int n = 0; n < ZELTOOLSBAR1::PICTURES; ++n) {
    QAction* a = bar.addAction(QIcon(bitmap.PICTURE(n)), QString::number(n));
    QObject::connect(a, &QAction::triggered, [&clicked, n] { clicked << n; });
  }
  bar.resize(bar.sizeHint());
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  const QList<QAction*> actions = bar.actions();
  ASSERT_EQ(actions.size(), ZELTOOLSBAR1::PICTURES);
  const QImage strip = ZELTOOLSBAR1::strip().convertToFormat(QImage::Format_RGB32);
  for (int n : {0, 13, 20, 46}) {
    auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(actions[n]));
    ASSERT_TRUE(button) << n;
    EXPECT_EQ(button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_RGB32),
              strip.copy(16 * n, 0, 16, 16)) << n;
    if (!button->isVisible()) continue;  // folded into the extension menu on a narrow screen
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // At least one tested button was visible and clicked, and every reported click came from a
  // tested one.
  EXPECT_FALSE(clicked.isEmpty());
  for (int n : clicked) EXPECT_TRUE(n == 0 || n == 13 || n == 20 || n == 46) << n;
  // Picture 0 is clicked first in the loop, so when visible it must be the first click reported.
  EXPECT_EQ(clicked.first(), 0);
}
