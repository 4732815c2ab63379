// The ticket number field: its sample word, its colour and where the word stands.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "canvas/fonts.h"
#include "designers/tickets/tncontrol.h"

using designers::TNCONTROL;
using layouts::FontSpec;

namespace {

// 20-pixel bold Arial, height form.
FontSpec font20() { return FontSpec("20-2070000Arial" + QByteArray(27, ' ') + "  0  0  0"); }

QImage grab(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

QRect inkBox(const QImage& img) {
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace

TEST(NumberField, SampleFollowsTheNumbering) {
  QWidget owner;
  TNCONTROL n(&owner, 5001);
  struct {
    bool roman, rand;
    const char* sample;
  } cases[] = {{false, false, "NUM"}, {false, true, "RAND"}, {true, false, "RNUM"}, {true, true, "RNUM"}};
  for (const auto& c : cases) {
    n.LROMAN = c.roman;
    n.LRAND = c.rand;
    EXPECT_EQ(n.sample(), c.sample);
  }
  EXPECT_EQ(n.toolTip(), "Ticket number");
}

TEST(NumberField, GrabShowsEachSampleOnPaleAqua) {
  QWidget owner;
  TNCONTROL n(&owner, 5001);
  n.resize(120, 40);
  n.SETFONT(font20(), "C");
  n.CALIGN = "R";
  const QFont f = canvas::ROTFONT(font20(), 0, 96).font;
  struct {
    bool roman, rand;
    QString word;
  } cases[] = {{true, false, "RNUM"}, {false, true, "RAND"}, {false, false, "NUM"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word.toStdString());
    n.LROMAN = c.roman;
    n.LRAND = c.rand;
    const QImage img = grab(n);
    EXPECT_EQ(img.pixel(0, 0), qRgb(182, 252, 241));
    // The word drawn alone in the same font, ending 2 pixels inside the right edge with its
    // cell top 2 pixels below the top, gives the same picture.
    QImage expected(120, 40, QImage::Format_RGB32);
    expected.fill(qRgb(182, 252, 241));
    {
      QPainter p(&expected);
      p.setFont(f);
      const QFontMetrics fm(f, &expected);
      p.drawText(QPoint(120 - 2 - fm.horizontalAdvance(c.word), 2 + fm.ascent()), c.word);
    }
    EXPECT_EQ(img, expected);
  }
}

TEST(NumberField, TurnedSampleIsCentredOnTheFieldHeight) {
  QWidget owner;
  TNCONTROL n(&owner, 5001);
  n.resize(40, 160);
  n.SETFONT(QString(), "L");
  EXPECT_EQ(n.CFNT, FontSpec::emptyTextDefault());
  n.CALIGN = "C";
  const QRect box = inkBox(grab(n));
  ASSERT_FALSE(box.isEmpty());
  EXPECT_NEAR((box.top() + box.bottom()) / 2.0, 80, 3);
  EXPECT_GT(box.height(), box.width());  // "NUM" reads upward
}
