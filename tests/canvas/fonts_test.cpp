#include <gtest/gtest.h>

#include "richedit/richedit20.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTextEdit>

#include "canvas/fonts.h"
#include "gui/ask.h"

using canvas::FontDescription;
using layouts::FontSpec;

namespace {

QByteArray blanks(int n) { return QByteArray(n, ' '); }

// A scripted asker that also keeps the font and colour the font question started from.
class FontAsker : public gui::ScriptedAsker {
 public:
  bool font(QWidget* owner, QFont& f, QColor& c) override {
    startFont = f;
    startColour = c;
    return ScriptedAsker::font(owner, f, c);
  }
  QFont startFont;
  QColor startColour;
};

struct ParseCase {
  const char* name;
  QByteArray spec;
  int dpi;
  bool blankFace;
  int height;
  int weight;
  bool italic;
  bool underline;
  const char* face;
  QColor colour;
};

}  // namespace

TEST(FontSpecReading, BothFormsAndTheDefaults) {
  const QByteArray arial = "Arial" + blanks(27);
  const ParseCase cases[] = {
      {"new text default", "10-1370000" + arial + "000000000", 96, false, -13, 700, false, false, "Arial", Qt::black},
      {"height form ignores the dpi", "10-1370000" + arial + "000000000", 120, false, -13, 700, false, false,
       "Arial", Qt::black},
      {"empty text default", "10-1380000" + arial + "000000000", 96, false, -13, 800, false, false, "Arial",
       Qt::black},
      {"bingo default", "!  7270000Times New Roman" + blanks(17) + "000000000", 96, false, -96, 700, false, false,
       "Times New Roman", Qt::black},
      {"point form at 96 dpi", "!  10400" "00" + arial + "255  0  0", 96, false, -13, 400, false, false, "Arial",
       QColor(255, 0, 0)},
      {"point form at 120 dpi", "!  10400" "00" + arial + "  0  0255", 120, false, -17, 400, false, false, "Arial",
       QColor(0, 0, 255)},
      {"italic and underline bytes", "!  12700" "\x01" "1" + arial + blanks(9), 96, false, -16, 700, true, true,
       "Arial", Qt::black},
      {"blank flags read as off", "!  12700" "  " + arial + blanks(9), 96, false, -16, 700, false, false, "Arial",
       Qt::black},
      {"garbage numbers read as 0", "!ab#dxyz00" + arial + "red green", 96, false, 0, 0, false, false, "Arial",
       Qt::black},
      {"blank face is the all-zero description", "!  12700" "11" + blanks(32) + "255255255", 96, true, 0, 0, false,
       false, "", Qt::black},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FontSpec spec(c.spec);
    ASSERT_EQ(spec.bytes().size(), 51);
    const FontDescription d = canvas::readFontSpec(spec, c.dpi);
    EXPECT_EQ(d.blankFace, c.blankFace);
    EXPECT_EQ(d.height, c.height);
    EXPECT_EQ(d.weight, c.weight);
    EXPECT_EQ(d.italic, c.italic);
    EXPECT_EQ(d.underline, c.underline);
    EXPECT_EQ(d.face, QString::fromLatin1(c.face));
    if (!c.blankFace) {
      EXPECT_EQ(spec.colour(), c.colour);
    }
  }
}

TEST(FontSpecReading, TheThreeDefaultsAreExact) {
  EXPECT_EQ(FontSpec::newTextDefault().bytes(), "10-1370000Arial" + blanks(27) + "000000000");
  EXPECT_EQ(FontSpec::emptyTextDefault().bytes(), "10-1380000Arial" + blanks(27) + "000000000");
  EXPECT_EQ(FontSpec::bingoDefault().bytes(), "!  7270000Times New Roman" + blanks(17) + "000000000");
  for (const FontSpec& f : {FontSpec::newTextDefault(), FontSpec::emptyTextDefault(), FontSpec::bingoDefault()})
    EXPECT_EQ(f.bytes().size(), 51);
}

TEST(FontSpecReading, GarbageGivesAUsableFont) {
  const QFont f = canvas::fontFromDescription(canvas::readFontSpec(FontSpec("!zzzz-x-??Arial"), 96));
  EXPECT_EQ(f.weight(), QFont::Normal);
  EXPECT_GT(QFontInfo(f).pixelSize(), 0);
}

TEST(Rotfont, HeightAtResolutionAndZoom) {
  const FontSpec point("!  10700" "00" "Arial");
  const FontSpec height = FontSpec::newTextDefault();
  struct Case {
    const FontSpec* spec;
    int dpi;
    double zoom;
    int height;
  } cases[] = {{&point, 96, 1.0, -13},  {&point, 120, 1.0, -17}, {&point, 96, 1.5, -19},
               {&height, 96, 1.5, -19}, {&height, 300, 1.0, -13}, {&point, 96, 0.0, -13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, zoom " << c.zoom);
    const canvas::TurnedFont t = canvas::ROTFONT(*c.spec, 2700, c.dpi, c.zoom);
    EXPECT_EQ(t.height, c.height);
    EXPECT_EQ(t.font.pixelSize(), -c.height);
    EXPECT_EQ(t.escapement, 2700);
  }
}

TEST(Rotfont, ReadsTheResolutionOfTheDevice) {
  QImage at120(10, 10, QImage::Format_RGB32);
  at120.setDotsPerMeterX(qRound(120 / 0.0254));
  at120.setDotsPerMeterY(qRound(120 / 0.0254));
  const FontSpec point("!  10700" "00" "Arial");
  EXPECT_EQ(canvas::ROTFONT(point, 0, &at120).font.pixelSize(), 17);
  // No device: the screen, 96 dpi on the test platform.
  EXPECT_EQ(canvas::ROTFONT(point, 0, static_cast<const QPaintDevice*>(nullptr)).font.pixelSize(), 13);
}

TEST(Rotfont, BlankFaceIsUnturnedAndUnzoomed) {
  const canvas::TurnedFont t = canvas::ROTFONT(FontSpec(), 900, 96, 3.0);
  EXPECT_EQ(t.escapement, 0);
  EXPECT_EQ(t.height, 0);
  EXPECT_EQ(t.font, QApplication::font());
}

TEST(Rotfont, FontCarriesWeightAndEffects) {
  const QFont f = canvas::ROTFONT(FontSpec("!  12700" "11" "Arial"), 0, 96).font;
  EXPECT_EQ(f.weight(), QFont::Bold);
  EXPECT_TRUE(f.italic());
  EXPECT_TRUE(f.underline());
  EXPECT_FALSE(f.strikeOut());
}

TEST(FontSelect, ConfirmWritesThePointForm) {
  FontAsker asker;
  QFont chosen("Arial");
  chosen.setPointSize(12);
  chosen.setWeight(QFont::Bold);
  asker.answerFont(chosen, QColor(0, 0, 0));
  const FontSpec out = canvas::FONTSELECT(FontSpec::newTextDefault());
  EXPECT_EQ(out.bytes(), "!  12700" "00" "Arial" + blanks(27) + "  0  0  0");
  // The question started from the stored font: height -13 shows as 10 points at 96 dpi.
  EXPECT_EQ(asker.startFont.family(), QStringLiteral("Arial"));
  EXPECT_EQ(asker.startFont.pointSize(), 10);
  EXPECT_EQ(asker.startFont.weight(), QFont::Bold);
  EXPECT_EQ(asker.startColour, QColor(0, 0, 0));
}

TEST(FontSelect, ChoicesAreStoredAsTheFieldsAllow) {
  struct Case {
    const char* name;
    double points;
    bool italic, underline, strike;
    const char* family;
    QColor colour;
    QByteArray expected;
  } cases[] = {
      {"10.5 points truncate", 10.5, false, false, false, "Arial", QColor(255, 0, 0),
       "!  10400" "00" "Arial" + blanks(27) + "255  0  0"},
      {"3 points become 10", 3, false, false, false, "Arial", Qt::black, "!  10400" "00" "Arial" + blanks(27) + "  0  0  0"},
      {"500 points become 10", 500, false, false, false, "Arial", Qt::black,
       "!  10400" "00" "Arial" + blanks(27) + "  0  0  0"},
      {"italic and underline store 1, strike-out is dropped", 20, true, true, true, "Times New Roman",
       QColor(1, 22, 133), "!  20400" "11" "Times New Roman" + blanks(17) + "  1 22133"},
      {"no family becomes Arial", 8, false, false, false, "", Qt::black,
       "!   8400" "00" "Arial" + blanks(27) + "  0  0  0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gui::ScriptedAsker asker;
    QFont f;
    f.setFamilies({QString::fromLatin1(c.family)});
    if (QString::fromLatin1(c.family).isEmpty()) f.setFamily(QString());
    f.setPointSizeF(c.points);
    f.setWeight(QFont::Normal);
    f.setItalic(c.italic);
    f.setUnderline(c.underline);
    f.setStrikeOut(c.strike);
    asker.answerFont(f, c.colour);
    EXPECT_EQ(canvas::FONTSELECT(FontSpec::newTextDefault()).bytes(), c.expected);
  }
}

TEST(FontSelect, CancelKeepsTheSpecificationAsItWas) {
  gui::ScriptedAsker asker;
  asker.cancel();
  const FontSpec given = FontSpec::emptyTextDefault();
  EXPECT_EQ(canvas::FONTSELECT(given), given);
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].kind, QStringLiteral("font"));
}

TEST(TextMeasures, FollowThePaintersFont) {
  EXPECT_EQ(canvas::GETTXHGT(nullptr, "R"), 0);
  EXPECT_EQ(canvas::GETTXLEN(nullptr, "R"), 0);
  QImage img(100, 100, QImage::Format_RGB32);
  QPainter p(&img);
  QFont f("Arial");
  f.setPixelSize(20);
  p.setFont(f);
  const QFontMetrics fm(f, &img);
  EXPECT_EQ(canvas::GETTXHGT(&p, "R"), fm.height());
  EXPECT_EQ(canvas::GETTXHGT(&p, ""), fm.height());
  EXPECT_EQ(canvas::GETTXLEN(&p, "RR"), fm.horizontalAdvance("RR"));
  EXPECT_GT(canvas::GETTXLEN(&p, "RR"), canvas::GETTXLEN(&p, "R"));
  EXPECT_EQ(canvas::GETTXLEN(&p, ""), 0);
}

TEST(SetFont, StartsARichTextControlIn10PointArial) {
  richedit::RICHEDIT20 edit;
  edit.setVALUE("{\\rtf1\\ansi kept}");
  QTextCharFormat odd;
  odd.setFontWeight(QFont::Bold);
  odd.setFontPointSize(30);
  odd.setForeground(Qt::red);
  edit.setCurrentCharFormat(odd);
  const QString before = edit.VALUE();
  canvas::SETFONT(&edit);
  const QTextCharFormat f = edit.currentCharFormat();
  EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{"Arial"});
  EXPECT_EQ(f.fontPointSize(), 10);
  EXPECT_EQ(f.fontWeight(), QFont::Normal);
  EXPECT_EQ(f.foreground().color(), QColor(0, 0, 0));
  // The control's text is kept in CTEXT first.
  EXPECT_EQ(edit.CTEXT, before);
  EXPECT_TRUE(edit.CTEXT.contains("kept"));
  QTextEdit plain;  // not a rich-edit control: untouched
  plain.setCurrentCharFormat(odd);
  canvas::SETFONT(&plain);
  EXPECT_EQ(plain.currentCharFormat().fontPointSize(), 30);
  QLineEdit line;
  canvas::SETFONT(&line);  // not a rich-text control: untouched
  canvas::SETFONT(nullptr);
}

TEST(InstalledFonts, PaddedAndSortedByUpperCase) {
  ASSERT_TRUE(canvas::FILLAFONTS());
  const QStringList& list = canvas::installedFonts();
  ASSERT_FALSE(list.isEmpty());
  for (const QString& e : list) EXPECT_EQ(e.size(), 40) << e.toStdString();
  for (int i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1].toUpper(), list[i].toUpper());
  EXPECT_TRUE(list.contains(canvas::fontListEntry("Liberation Sans")));
  // Faces that layouts name are listed by their names, installed or not.
  for (const char* face : {"Arial", "Arial Narrow", "Times New Roman", "Courier New"})
    EXPECT_EQ(list.count(canvas::fontListEntry(face)), 1) << face;
}
