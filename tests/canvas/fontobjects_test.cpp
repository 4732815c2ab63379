#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include "canvas/fontobjects.h"
#include "canvas/newgetfont.h"
#include "gui/ask.h"

using layouts::FontSpec;

namespace {

FontSpec spec(const char* head, const char* face = "Arial") {
  return FontSpec(QByteArray(head) + QByteArray(face).leftJustified(32, ' ') + "000000000");
}

// The ink of `text` drawn from `origin` in `font` turned by `escapement`, on a 400 x 400 page.
QRect inkOf(const QFont& font, int escapement, QPoint origin, const QString& text, int dpi = 96) {
  QImage page(400, 400, QImage::Format_RGB32);
  page.setDotsPerMeterX(qRound(dpi / 0.0254));
  page.setDotsPerMeterY(qRound(dpi / 0.0254));
  page.fill(Qt::white);
  QPainter p(&page);
  p.setFont(font);
  p.setPen(Qt::black);
  p.translate(origin);
  canvas::turnPainter(p, escapement);
  p.drawText(0, 0, text);
  p.end();
  QRect ink;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  return ink;
}

}  // namespace

TEST(FontObjects, SizeWeightAndEffectsFollowTheSpecificationAndTheScale) {
  const struct {
    const char* name;
    QFont font;
    QString family;
    int points;
    QFont::Weight weight;
    bool italic, underline;
  } cases[] = {
      {"point form scaled, rounded", canvas::FONTOBJECT(spec("!  12700 0"), 1.5), "Arial", 18, QFont::Bold, true, false},
      {"scale past 100 counts as 1", canvas::FONTOBJECT(spec("!  12700 0"), 150), "Arial", 12, QFont::Bold, true, false},
      {"height form reads 1-2, rounds", canvas::FONTOBJECT(spec("10-1325001"), 1.25), "Arial", 13, QFont::Light, false, true},
      {"blank face", canvas::FONTOBJECT(FontSpec(), 2.55), "Arial", 25, QFont::Normal, false, false},
      {"R: truncated", canvas::RFONTOBJECT(spec("10-1340000"), 1.25), "Arial", 12, QFont::Normal, false, false},
      {"R: point form reads 1-2 too", canvas::RFONTOBJECT(spec("!  12400 0"), 2), "Arial", 0, QFont::Normal, true, false},
      {"R: scale past 40 counts as 1", canvas::RFONTOBJECT(spec("10-1340000"), 50), "Arial", 10, QFont::Normal, false, false},
      {"P is R", canvas::PFONTOBJECT(spec("10-1340000", "Times New Roman"), 3), "Times New Roman", 30, QFont::Normal, false, false},
      {"print font, no device: unscaled", canvas::PRINTFONT(spec("12-1670000"), 1.5), "Arial", 12, QFont::Bold, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.font.family(), c.family);
    if (c.points > 0) { EXPECT_EQ(c.font.pointSize(), c.points); }
    EXPECT_EQ(c.font.weight(), c.weight);
    EXPECT_EQ(c.font.italic(), c.italic);
    EXPECT_EQ(c.font.underline(), c.underline);
  }
  // "!  12..." in the height-form reader is "! " at 1-2: no size, the face's own.
  EXPECT_GT(canvas::RFONTOBJECT(spec("!  12400 0"), 2).pointSize(), 0);
}

TEST(FontObjects, APrintFontMeasuresThePrintersPixels) {
  QImage printer(10, 10, QImage::Format_RGB32);
  printer.setDotsPerMeterY(qRound(600 / 0.0254));
  ASSERT_EQ(printer.logicalDpiY(), 600);
  // 12 points at 600 dpi are 100 printer pixels; the scale makes them 150.
  const QFont f = canvas::PRINTFONT(spec("12-1670000"), 1.5, &printer);
  EXPECT_EQ(f.pixelSize(), 150);
  EXPECT_EQ(f.weight(), QFont::Bold);
  // Drawn there, a capital stands about 0.7 em high (Arial and its metric twin).
  const QRect h = inkOf(f, 0, QPoint(20, 300), "H", 600);
  EXPECT_NEAR(h.height(), 150 * 0.7, 6);
}

TEST(FontObjects, TheHeightFormTurnedFontReadsUpwardAndDownward) {
  const FontSpec s = spec("10-1370000");
  const canvas::TurnedFont up = canvas::ROTBFONT(s, 900);
  EXPECT_EQ(up.height, -13);
  EXPECT_EQ(up.escapement, 900);
  EXPECT_EQ(QFontInfo(up.font).pixelSize(), 13);
  // Zoomed, rounded up: -19.5 is -19.
  EXPECT_EQ(canvas::ROTBFONT(s, 2700, 1.5).height, -19);
  EXPECT_EQ(canvas::ROTBFONT(s, 0, 2).height, -26);
  // A point-form specification is read as a height all the same (3-5: " 12").
  EXPECT_EQ(canvas::ROTBFONT(spec("!  12700 0"), 900).height, 12);

  const QPoint origin(200, 200);
  const QRect upInk = inkOf(up.font, up.escapement, origin, "HHHHHH");
  EXPECT_GT(upInk.height(), 3 * upInk.width());
  EXPECT_LE(upInk.bottom(), origin.y() + 1);  // runs up from the origin
  EXPECT_LE(upInk.right(), origin.x() + 1);   // the letters' tops to the left
  EXPECT_NEAR(upInk.width(), 13 * 0.716, 2);

  const canvas::TurnedFont down = canvas::ROTBFONT(s, 2700);
  const QRect downInk = inkOf(down.font, down.escapement, origin, "HHHHHH");
  EXPECT_GT(downInk.height(), 3 * downInk.width());
  EXPECT_GE(downInk.top(), origin.y() - 1);   // runs down from the origin
  EXPECT_GE(downInk.left(), origin.x() - 1);  // the letters' tops to the right
  EXPECT_EQ(downInk.size(), upInk.size());

  // A blank face is the default font, unturned.
  EXPECT_EQ(canvas::ROTBFONT(FontSpec(), 900).escapement, 0);
}

TEST(FontObjects, TheFontDialogIsFilledFromTheRecord) {
  gui::ScriptedAsker asker;
  canvas::FontDialogRecord r;
  r.face = "Times New Roman";
  r.height = -16;  // 12 points on a 96 dpi screen
  r.weight = 700;
  r.italic = 1;
  r.underline = 1;
  r.colour = QColor(10, 20, 30);
  asker.answerDialog([](QDialog& dlg) {
    auto& f = dynamic_cast<canvas::NEWGETFONT&>(dlg);
    EXPECT_EQ(f.CFACE, "Times New Roman");
    EXPECT_EQ(f.NSTYLE, canvas::NEWGETFONT::BoldItalic);
    EXPECT_TRUE(f.LULIN);
    EXPECT_FALSE(f.LSTKO);
    EXPECT_EQ(f.NRED, 10);
    EXPECT_EQ(f.NBLUE, 30);
    EXPECT_EQ(f.parentWidget(), nullptr);
    return 1;
  });
  EXPECT_EQ(canvas::NEWCHOOSEFONT(&r), 1);
  EXPECT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(canvas::NEWCHOOSEFONT(nullptr), 0);
  EXPECT_EQ(asker.asked.size(), 1u);
}
