// Printing wallet calendars: whole sheets of ten at the form's places, each copy with its
// highlighted dates, a hidden calendar as well as a shown one; a count of none prints nothing.

#include <QDate>
#include <QDateEdit>
#include <QPushButton>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "calendarshell.h"

#include "render/layoutrender.h"
#include "draw/recording.h"
#include "print/printingdevice.h"
#include "designers/calendars/caprintdlg.h"
#include "shell/mytoolbar.h"
#include "support/pdfwords.h"

using namespace designers;

namespace {

constexpr double kSheetHeight = 8.5;  // the landscape sheet, inches
constexpr int kRasterDpi = 150;

class CalendarPrint : public CalendarShell {
 protected:
  // Print from the tool bar, typing `count` into the calendar print dialog.
  void printFromToolBar(const QString& count, const QString& pdf) {
    asker.answerDialog([count, pdf](QDialog& dlg) {
      auto& p = dynamic_cast<designers::CAPRINTDLG&>(dlg);
      p.device().setPdfFile(pdf);
      p.SINGLELINEEDIT1->setText(count);
      p.PUSHBUTTON1->click();
      // Refused: the dialog is still open and is cancelled.
      if (p.isVisible() || p.result() != 1) p.PUSHBUTTON3->click();
      return p.result();
    });
    QTest::mouseClick(shell->shellToolBar()->button(13117), Qt::LeftButton);
  }
  // The layout as copy 0 draws it, on a white canvas.
  static QImage canvasCopy(CALENDARS* d) {
    QImage image(d->NENDX(), d->NTOPY(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    d->METAGET(CopyContext{0})->play(p, QRectF(0, 0, d->NENDX(), d->NTOPY()));
    return image;
  }
  // Copy i's place on the sheet, inches from the sheet's top-left corner.
  static QRectF copyInches(int i) {
    const QPointF at = copyPlace(i);
    return {at.x(), kSheetHeight - (at.y() + 3.5), 2.125, 3.5};
  }
  static double darkShare(const QImage& image, const QRect& area) {
    int dark = 0, all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x, ++all)
        if (qGray(image.pixel(x, y)) < 100) ++dark;
    return all ? double(dark) / all : 0;
  }
};

}  // namespace

TEST_F(CalendarPrint, TwentyFiveCalendarsFillThreeSheetsOfTenEachWithItsHighlightedDay) {
  CALENDARS* d = openFromMenu();
  ASSERT_NE(d, nullptr);
  calendar::CALENDAR1* c = calendarOf(d);
  const int year = QDate::currentDate().year();

  // Where the highlighted day lies on the canvas: what highlighting it changes.
  const QImage plain = canvasCopy(d);
  // 15 January highlighted through the calendar's own dialog.
  asker.answerDialog([year](QDialog& dlg) {
    dlg.show();
    dlg.findChild<QDateEdit*>("DATETIMEPICKER1")->setDate(QDate(year, 1, 15));
    QTest::mouseClick(dlg.findChild<QPushButton*>("PUSHBUTTON1"), Qt::LeftButton);
    QTest::mouseClick(dlg.findChild<QPushButton*>("PUSHBUTTON3"), Qt::LeftButton);
    return dlg.result();
  });
  c->perform(QStringLiteral("HIGHLIGHTDATES"));
  ASSERT_EQ(c->GETHDATES(), QStringLiteral("01/15/%1\r\n").arg(year));
  const QImage marked = canvasCopy(d);
  QRect box;
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x)
      if (plain.pixel(x, y) != marked.pixel(x, y)) box |= QRect(x, y, 1, 1);
  ASSERT_FALSE(box.isEmpty());
  ASSERT_GT(darkShare(marked, box), 0.5);
  ASSERT_LT(darkShare(plain, box), 0.5);

  // Hidden, it prints all the same.
  d->perform(QStringLiteral("CALENDARHIDE"));
  ASSERT_FALSE(c->isVisible());
  const QString pdf = dir.filePath("calendars.pdf");
  printFromToolBar(QStringLiteral("25"), pdf);
  EXPECT_EQ(d->NCARDS, 25);
  EXPECT_EQ(d->NMODE, Designer::PreviewMode);

  const auto pages = testutil::pdfWords(pdf);
  ASSERT_EQ(pages.size(), 3u);
  const QString title = QString::number(year);
  const auto r = testutil::run("pdftoppm", {"-r", QString::number(kRasterDpi), "-png", pdf, dir.filePath("sheet")});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  for (size_t page = 0; page < pages.size(); ++page) {
    EXPECT_NEAR(pages[page].width, 11 * 72.0, 1);
    EXPECT_NEAR(pages[page].height, 8.5 * 72.0, 1);
    // Every copy shows its year title inside its place: ten titles, one a place.
    int titles[10] = {};
    for (const auto& w : pages[page].words) {
      if (w.text != title) continue;
      const QPointF centre((w.xMin + w.xMax) / 2 / 72.0, (w.yMin + w.yMax) / 2 / 72.0);
      for (int i = 0; i < 10; ++i)
        if (copyInches(i).contains(centre)) ++titles[i];
    }
    for (int i = 0; i < 10; ++i) EXPECT_EQ(titles[i], 1) << "sheet " << page + 1 << " copy " << i + 1;

    // The highlighted day is dark in every copy, where the canvas puts it in the copy's place.
    const QImage sheet(dir.filePath(QStringLiteral("sheet-%1.png").arg(page + 1)));
    ASSERT_FALSE(sheet.isNull());
    const double sx = 2.125 * kRasterDpi / d->NENDX(), sy = 3.5 * kRasterDpi / d->NTOPY();
    for (int i = 0; i < 10; ++i) {
      const QRectF place = copyInches(i);
      const QRect there(int(place.x() * kRasterDpi + box.x() * sx) + 1, int(place.y() * kRasterDpi + box.y() * sy) + 1,
                        std::max(1, int(box.width() * sx) - 2), std::max(1, int(box.height() * sy) - 2));
      EXPECT_GT(darkShare(sheet, there), 0.5) << "sheet " << page + 1 << " copy " << i + 1;
    }
  }
}

// What prints is what the layout holds: its calendar and rotatable text drawn from their
// slots alone, with no window left at all, are the designer's own print of the layout.
TEST_F(CalendarPrint, ALayoutDrawnFromItsSlotsAloneWithNoWindowIsTheDesignersPrint) {
  layouts::LayoutDocument doc;
  doc.ADD(calendarAt(12, 30, 'X', 6, 2027), QStringLiteral("06/03/2027\r\n06/20/2027\r\n"));
  layouts::Descriptor text = layouts::Descriptor::newRotText(10, 10, layouts::Turn::Right);
  text.setGeometry(10, 10, 40, 200);
  text.setFont(layouts::FontSpec::fromText(QStringLiteral("!  7270000Times New Roman")));
  doc.ADD(text, QStringLiteral("Admit\r\none"));
  storeLayout("CA01", "W", {{doc.ALAYOUT[1].descriptor, doc.ALAYOUT[1].text},
                            {doc.ALAYOUT[2].descriptor, doc.ALAYOUT[2].text}});
  CALENDARS* d = openLayout("CA01", "W");
  ASSERT_NE(d, nullptr);
  const QImage designed = canvasCopy(d);
  const int width = d->NENDX(), height = d->NTOPY();
  closeAndSettle(d);
  delete shell.data();
  settle();
  EXPECT_TRUE(QApplication::allWidgets().isEmpty());

  QImage alone(width, height, QImage::Format_RGB32);
  alone.fill(Qt::white);
  {
    QPainter p(&alone);
    renderLayout(p, doc.ALAYOUT, calendarDraws(), height, CopyContext{0}, {}, {});
  }
  EXPECT_TRUE(QApplication::allWidgets().isEmpty());
  // Both objects are there - the hidden calendar prints - and every pixel is the designer's.
  const QRect calendarBox = slotBox(doc.ALAYOUT[1].descriptor, height);
  const QRect textBox = slotBox(doc.ALAYOUT[2].descriptor, height);
  EXPECT_GT(1.0 - darkShare(alone, calendarBox), 0.0);
  EXPECT_GT(darkShare(alone, calendarBox), 0.01);
  EXPECT_GT(darkShare(alone, textBox), 0.005);
  int differing = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) differing += alone.pixel(x, y) != designed.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

TEST_F(CalendarPrint, ACountOfNoneIsRefusedAndNothingPrints) {
  CALENDARS* d = openFromMenu();
  ASSERT_NE(d, nullptr);
  const QString pdf = dir.filePath("none.pdf");
  const size_t before = asker.asked.size();
  printFromToolBar(QStringLiteral("0"), pdf);
  EXPECT_FALSE(QFile::exists(pdf));
  // The dialog, then its refusal.
  ASSERT_EQ(asker.asked.size(), before + 2);
  EXPECT_EQ(asker.asked[before].caption, "Print calendars");
  EXPECT_EQ(asker.asked[before + 1].kind, "message");
  EXPECT_EQ(d->NMODE, Designer::SelectMode);
}
