#include <QFontMetrics>
#include <QPushButton>
#include <gtest/gtest.h>

#include "gui/dialogunits.h"

using gui::DialogUnits;

TEST(DialogUnits, ConvertByTheFontsAverageLetterWidthAndHeight) {
  QFont font = DialogUnits::dialogFont("MS Shell Dlg", 8);
  const DialogUnits du(font);
  const QFontMetrics fm(font);
  const int letters = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(du.baseX(), (letters / 26 + 1) / 2);
  EXPECT_EQ(du.baseY(), fm.height());
  // Four units across make one average character, eight down one line.
  EXPECT_EQ(du.x(4), du.baseX());
  EXPECT_EQ(du.y(8), du.baseY());
  EXPECT_EQ(du.x(0), 0);
  EXPECT_EQ(du.x(-4), -du.baseX());
  // Rounded to the nearest pixel, not cut.
  EXPECT_EQ(du.x(262), (262 * du.baseX() + 2) / 4);
  EXPECT_EQ(du.y(107), (107 * du.baseY() + 4) / 8);
  EXPECT_EQ(du.rect(16, 79, 54, 12), QRect(du.x(16), du.y(79), du.x(54), du.y(12)));
  EXPECT_EQ(du.size(262, 107), QSize(du.x(262), du.y(107)));

  QPushButton b;
  du.place(&b, 16, 79, 54, 12);
  EXPECT_EQ(b.geometry(), du.rect(16, 79, 54, 12));
}

TEST(DialogUnits, ALargerFontGivesLargerUnitsAndTheSameProportions) {
  const DialogUnits small("MS Shell Dlg", 8);
  const DialogUnits large("MS Shell Dlg", 16);
  EXPECT_GT(large.baseX(), small.baseX());
  EXPECT_GT(large.baseY(), small.baseY());
  // The dialog font's stand-in is one of the installed sans faces, at the given size.
  EXPECT_EQ(small.font().pointSize(), 8);
  EXPECT_EQ(small.font().families().value(0), "MS Shell Dlg");
  EXPECT_TRUE(small.font().families().contains("Liberation Sans"));
}
