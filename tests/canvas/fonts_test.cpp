/*
 * Tests font specifications, the fixed-width byte records that layouts store fonts in, and the
 * code that reads, turns, selects and measures them. Each spec is read into a FontDescription,
 * turned into a QFont by ROTFONT at a resolution and zoom, edited through the Font Selection
 * dialog that FONTSELECT opens, and measured on a painter by GETTXHGT and GETTXLEN. The dialog
 * tests need a gui::ScriptedAsker created before FONTSELECT so that it answers the dialog in place
 * of a user. The print-run test compares every measure made inside a draw::PictureRun with the
 * same measure made before it.
 */
#include <gtest/gtest.h>

#include "richedit/richedit20.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <vector>
#include <QPainter>
#include <QTextEdit>

#include "canvas/fonts.h"
#include "canvas/newgetfont.h"
#include "draw/picturerun.h"
#include "gui/ask.h"

using canvas::FontDescription;
using layouts::FontSpec;

namespace {

// Pads the fixed-width fields of a spec: the face field is 32 bytes, so "Arial" takes 27 blanks.
QByteArray blanks(int n) { return QByteArray(n, ' '); }

// One row of the reading table: the spec bytes, the resolution it is read at, and every field
// readFontSpec is expected to produce.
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
  // Compared only when the face is not blank, since a blank face yields the all-zero description.
  QColor colour;
};

}  // namespace

TEST(FontSpecReading, BothFormsAndTheDefaults) {
  const QByteArray arial = "Arial" + blanks(27);
  // The point form starts with '!' and four size bytes, then three weight bytes, the italic and
  // underline bytes, the 32-byte face and three 3-digit colour fields: 1 + 4 + 3 + 2 + 32 + 9 =
  // 51. The expected heights are consistent with points × dpi / 72 rounded and negated: 10 pt at
  // 96 dpi gives 13.3, so -13; at 120 dpi 16.7, so -17; 12 pt at 96 gives exactly 16; 72 pt gives
  // 96.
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
    // Each row must fill all 51 bytes, so any misplaced field would shift the face and colour
    // reads.
    ASSERT_EQ(spec.bytes().size(), 51);
    const FontDescription d = canvas::readFontSpec(spec, c.dpi);
    EXPECT_EQ(d.blankFace, c.blankFace);
    EXPECT_EQ(d.height, c.height);
    EXPECT_EQ(d.weight, c.weight);
    EXPECT_EQ(d.italic, c.italic);
    EXPECT_EQ(d.underline, c.underline);
    EXPECT_EQ(d.face, QString::fromLatin1(c.face));
    // A blank-face row's colour bytes are not checked.
    if (!c.blankFace) {
      EXPECT_EQ(spec.colour(), c.colour);
    }
  }
}

TEST(FontSpecReading, TheThreeDefaultsAreExact) {
  // The three built-in defaults are compared byte for byte, so a change to any field shows up
  // here.
  EXPECT_EQ(FontSpec::newTextDefault().bytes(), "10-1370000Arial" + blanks(27) + "000000000");
  EXPECT_EQ(FontSpec::emptyTextDefault().bytes(), "10-1380000Arial" + blanks(27) + "000000000");
  EXPECT_EQ(FontSpec::bingoDefault().bytes(), "!  7270000Times New Roman" + blanks(17) + "000000000");
  for (const FontSpec& f : {FontSpec::newTextDefault(), FontSpec::emptyTextDefault(), FontSpec::bingoDefault()})
    EXPECT_EQ(f.bytes().size(), 51);
}

TEST(FontSpecReading, GarbageGivesAUsableFont) {
  // A short spec whose number fields are not digits must still give a font with a positive pixel
  // size and normal weight.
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
    // The QFont's pixel size is the positive form of the stored negative height.
    EXPECT_EQ(t.font.pixelSize(), -c.height);
    EXPECT_EQ(t.escapement, 2700);
  }
}

TEST(Rotfont, ReadsTheResolutionOfTheDevice) {
  QImage at120(10, 10, QImage::Format_RGB32);
  // QImage holds resolution in dots per metre, so 120 dpi is 120 / 0.0254, about 4724.
  at120.setDotsPerMeterX(qRound(120 / 0.0254));
  at120.setDotsPerMeterY(qRound(120 / 0.0254));
  const FontSpec point("!  10700" "00" "Arial");
  EXPECT_EQ(canvas::ROTFONT(point, 0, &at120).font.pixelSize(), 17);
  // No device: the screen, 96 dpi on the test platform.
  EXPECT_EQ(canvas::ROTFONT(point, 0, static_cast<const QPaintDevice*>(nullptr)).font.pixelSize(), 13);
}

TEST(Rotfont, BlankFaceIsUnturnedAndUnzoomed) {
  // A default-constructed FontSpec has a blank face, so the turn of 900 and the zoom of 3 are both
  // dropped.
  const canvas::TurnedFont t = canvas::ROTFONT(FontSpec(), 900, 96, 3.0);
  EXPECT_EQ(t.escapement, 0);
  EXPECT_EQ(t.height, 0);
  EXPECT_EQ(t.font, QApplication::font());
}

TEST(Rotfont, FontCarriesWeightAndEffects) {
  const QFont f = canvas::ROTFONT(FontSpec("!  12700" "11" "Arial"), 0, 96).font;
  // Weight 700 becomes QFont::Bold, and a '1' in either flag byte sets italic or underline;
  // nothing in a spec sets strike-out.
  EXPECT_EQ(f.weight(), QFont::Bold);
  EXPECT_TRUE(f.italic());
  EXPECT_TRUE(f.underline());
  EXPECT_FALSE(f.strikeOut());
}

namespace {
// Answers the font question with the Font Selection dialog: `act` changes what a user
// would, then OK is pressed. `seen` gets the dialog as it opened.
struct Opened {
  QString face, listed, size, style;
  bool underline = false;
};
// Queues one dialog answer: it records the fields as the dialog opened, runs `act`, then clicks OK
// (PUSHBUTTON2) and returns the dialog's result as the answer.
void answerFontDialog(gui::ScriptedAsker& asker, std::function<void(canvas::NEWGETFONT&)> act, Opened* seen = nullptr) {
  asker.answerDialog([act, seen](QDialog& dlg) {
    // The cast throws std::bad_cast if the asker hands over any dialog other than NEWGETFONT.
    auto& f = dynamic_cast<canvas::NEWGETFONT&>(dlg);
    if (seen) {
      seen->face = f.SINGLELINEEDIT1->text();
      // List entries are padded with blanks, so the current face is trimmed before it is compared
      // with a plain name.
      seen->listed = f.LISTBOX1->currentItem() ? f.LISTBOX1->currentItem()->text().trimmed() : QString();
      seen->size = f.SINGLELINEEDIT2->text();
      seen->style = f.SINGLELINEEDIT3->text();
      seen->underline = f.CHECKBOX1->isChecked();
    }
    if (act) act(f);
    f.PUSHBUTTON2->click();
    return f.result();
  });
}
// Selects the first entry starting with `text`; a prefix match is needed because list entries
// carry trailing blanks.
void pick(QListWidget* list, const QString& text) {
  const auto items = list->findItems(text, Qt::MatchStartsWith);
  // ASSERT in a void helper ends only this helper, not the calling test.
  ASSERT_FALSE(items.isEmpty()) << text.toStdString();
  list->setCurrentItem(items.front());
}
}  // namespace

// The dialog opens on the stored font, the stored faces under their own names, and OK
// without a change gives back every byte as it was.
TEST(FontSelect, OpensOnTheStoredFontAndOkWithoutAChangeKeepsEveryByte) {
  const QByteArray arial = "Arial" + blanks(27);
  struct Case {
    const char* name;
    QByteArray spec;
    Opened expected;
  } cases[] = {
      {"new text field: height form, bold", FontSpec::newTextDefault().bytes(), {"Arial", "Arial", "10", "Bold", false}},
      {"empty text default: weight 800", FontSpec::emptyTextDefault().bytes(), {"Arial", "Arial", "10", "Bold", false}},
      {"bingo numbers", FontSpec::bingoDefault().bytes(),
       {"Times New Roman", "Times New Roman", "72", "Bold", false}},
      {"italic underlined narrow face in red", "!  14400" "\x01" "1" "Arial Narrow" + blanks(20) + "255  0  0",
       {"Arial Narrow", "Arial Narrow", "14", "Italic", true}},
      {"courier, odd size", "!  17400" "00" "Courier New" + blanks(21) + "  0  0  0",
       {"Courier New", "Courier New", "17", "Regular", false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gui::ScriptedAsker asker;
    Opened seen;
    answerFontDialog(asker, nullptr, &seen);
    // OK with no change must return the input unchanged, even a height-form spec that the dialog
    // shows in points.
    EXPECT_EQ(canvas::FONTSELECT(FontSpec(c.spec)).bytes(), c.spec);
    EXPECT_EQ(seen.face, c.expected.face);
    EXPECT_EQ(seen.listed, c.expected.listed);
    EXPECT_EQ(seen.size, c.expected.size);
    EXPECT_EQ(seen.style, c.expected.style);
    EXPECT_EQ(seen.underline, c.expected.underline);
  }
}

TEST(FontSelect, ChoicesAreStoredAsTheFieldsAllowAndTheRestAsItWas) {
  const QByteArray start = FontSpec::newTextDefault().bytes();  // height form, Arial, weight 700
  struct Case {
    const char* name;
    std::function<void(canvas::NEWGETFONT&)> act;
    QByteArray expected;
  } cases[] = {
      {"a listed face keeps its stored name", [](canvas::NEWGETFONT& f) { pick(f.LISTBOX1, "Times New Roman"); },
       "!  10700" "00" "Times New Roman" + blanks(17) + "  0  0  0"},
      {"a size", [](canvas::NEWGETFONT& f) { pick(f.LISTBOX2, "24"); }, "!  24700" "00" "Arial" + blanks(27) + "  0  0  0"},
      {"3 points become 10",
       [](canvas::NEWGETFONT& f) {
         f.SINGLELINEEDIT2->setText("3");
         // Calls the focus-change handler directly, as leaving the field would; an out-of-range
         // size such as 3 or 500 is then reset to 10.
         f.EDITFOCUSCHANGE(f.SINGLELINEEDIT2);
       },
       "!  10700" "00" "Arial" + blanks(27) + "  0  0  0"},
      {"500 points become 10",
       [](canvas::NEWGETFONT& f) {
         f.SINGLELINEEDIT2->setText("500");
         f.EDITFOCUSCHANGE(f.SINGLELINEEDIT2);
       },
       "!  10700" "00" "Arial" + blanks(27) + "  0  0  0"},
      {"italic, not bold; underline; strike-out is not kept",
       [](canvas::NEWGETFONT& f) {
         // The Italic style stores weight 400 with the italic byte set; checking strike-out
         // (CHECKBOX2) leaves no trace in the bytes.
         pick(f.LISTBOX3, "Italic");
         f.CHECKBOX1->click();
         f.CHECKBOX2->click();
       },
       "!  10400" "11" "Arial" + blanks(27) + "  0  0  0"},
      {"a typed face", [](canvas::NEWGETFONT& f) {
         f.SINGLELINEEDIT1->setText("Courier New");
         f.EDITFOCUSCHANGE(f.SINGLELINEEDIT1);
       },
       "!  10700" "00" "Courier New" + blanks(21) + "  0  0  0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gui::ScriptedAsker asker;
    answerFontDialog(asker, c.act);
    EXPECT_EQ(canvas::FONTSELECT(FontSpec(start)).bytes(), c.expected);
  }
  // The colour, from the dialog's Color button.
  gui::ScriptedAsker asker;
  // Clicking the Color button asks a further font question, answered by the next line's queued
  // colour.
  answerFontDialog(asker, [](canvas::NEWGETFONT& f) { f.PUSHBUTTON1->click(); });
  asker.answerFont(QFont(), QColor(1, 22, 133));
  // Each colour channel is written as three right-aligned digits: 1, 22 and 133 become "  1
  // 22133".
  EXPECT_EQ(canvas::FONTSELECT(FontSpec(start)).bytes(), "!  10700" "00" "Arial" + blanks(27) + "  1 22133");
}

TEST(FontSelect, CancelKeepsTheSpecificationAsItWas) {
  gui::ScriptedAsker asker;
  // Same dialog, but after changing the size it clicks PUSHBUTTON3, which closes it without
  // keeping the choice.
  asker.answerDialog([](QDialog& dlg) {
    auto& f = dynamic_cast<canvas::NEWGETFONT&>(dlg);
    pick(f.LISTBOX2, "24");
    f.PUSHBUTTON3->click();
    return f.result();
  });
  const FontSpec given = FontSpec::emptyTextDefault();
  EXPECT_EQ(canvas::FONTSELECT(given), given);
  // Cancel must not lead to any further question, so the dialog is the only entry the asker
  // records.
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].kind, QStringLiteral("dialog"));
}

TEST(TextMeasures, FollowThePaintersFont) {
  // With no painter both measures give 0.
  EXPECT_EQ(canvas::GETTXHGT(nullptr, "R"), 0);
  EXPECT_EQ(canvas::GETTXLEN(nullptr, "R"), 0);
  QImage img(100, 100, QImage::Format_RGB32);
  QPainter p(&img);
  QFont f("Arial");
  f.setPixelSize(20);
  p.setFont(f);
  const QFontMetrics fm(f, &img);
  EXPECT_EQ(canvas::GETTXHGT(&p, "R"), fm.height());
  // The height is the line height of the font, so empty text measures as high as "R".
  EXPECT_EQ(canvas::GETTXHGT(&p, ""), fm.height());
  EXPECT_EQ(canvas::GETTXLEN(&p, "RR"), fm.horizontalAdvance("RR"));
  EXPECT_GT(canvas::GETTXLEN(&p, "RR"), canvas::GETTXLEN(&p, "R"));
  EXPECT_EQ(canvas::GETTXLEN(&p, ""), 0);
}

// A print run keeps fonts and measures for its copies: each must still be the one of its own
// font, size, turn, device and text, as made outside a run.
TEST(TextMeasures, APrintRunKeepsEachFontsAndDevicesOwn) {
  // The last spec is blank-faced, so its fonts come out unturned and unzoomed.
  const FontSpec specs[] = {FontSpec("!  10700" "00" "Arial"), FontSpec("!  12700" "11" "Arial"),
                            FontSpec("!  10400" "00" "Times New Roman"), FontSpec::newTextDefault(), FontSpec()};
  QImage at96(100, 100, QImage::Format_RGB32), at300(100, 100, QImage::Format_RGB32);
  at300.setDotsPerMeterX(qRound(300 / 0.0254));
  at300.setDotsPerMeterY(qRound(300 / 0.0254));
  const QString texts[] = {"No. 1", "No. 11", "Raffle", "WWW", ""};
  struct Seen {
    QFont font;
    int height, ascent, length;
  };
  // Builds the turned font for one device, spec, angle, zoom and text, and records the font and
  // the three measures a painter on that device then gives.
  const auto measure = [&](QImage& device, const FontSpec& spec, int angle, double zoom, const QString& text) {
    const canvas::TurnedFont t = canvas::ROTFONT(spec, angle, &device, zoom);
    QPainter p(&device);
    p.setFont(t.font);
    return Seen{t.font, canvas::GETTXHGT(&p, text), canvas::textAscent(&p), canvas::GETTXLEN(&p, text)};
  };
  std::vector<Seen> outside;
  // Visits 2 devices × 5 specs × 2 angles × 2 zooms × 5 texts = 200 cases, always in the same
  // order, so an index lines up with the baseline.
  const auto each = [&](const std::function<void(QImage&, const FontSpec&, int, double, const QString&)>& f) {
    for (QImage* device : {&at96, &at300})
      for (const FontSpec& spec : specs)
        for (int angle : {0, 2700})
          for (double zoom : {1.0, 1.5})
            for (const QString& text : texts) f(*device, spec, angle, zoom, text);
  };
  // The baseline is taken before any PictureRun exists.
  each([&](QImage& d, const FontSpec& s, int a, double z, const QString& t) { outside.push_back(measure(d, s, a, z, t)); });
  draw::PictureRun run;
  // Two passes, so that values a run keeps from the first are checked again on the second.
  for (int pass = 0; pass < 2; ++pass) {
    size_t i = 0;
    each([&](QImage& d, const FontSpec& s, int a, double z, const QString& t) {
      SCOPED_TRACE(testing::Message() << "pass " << pass << ", case " << i << ", \"" << t.toStdString() << "\"");
      const Seen in = measure(d, s, a, z, t);
      EXPECT_EQ(in.font, outside[i].font);
      EXPECT_EQ(in.height, outside[i].height);
      EXPECT_EQ(in.ascent, outside[i].ascent);
      EXPECT_EQ(in.length, outside[i].length);
      ++i;
    });
  }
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
  // SETFONT replaces the bold 30-point red format with 10-point normal black Arial.
  EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{"Arial"});
  EXPECT_EQ(f.fontPointSize(), 10);
  EXPECT_EQ(f.fontWeight(), QFont::Normal);
  EXPECT_EQ(f.foreground().color(), QColor(0, 0, 0));
  // The control's text is kept in CTEXT first.
  EXPECT_EQ(edit.CTEXT, before);
  EXPECT_TRUE(edit.CTEXT.contains("kept"));
  // A QTextEdit that is not a RICHEDIT20 keeps its 30-point format.
  QTextEdit plain;  // not a rich-edit control: untouched
  plain.setCurrentCharFormat(odd);
  canvas::SETFONT(&plain);
  EXPECT_EQ(plain.currentCharFormat().fontPointSize(), 30);
  QLineEdit line;
  canvas::SETFONT(&line);  // not a rich-text control: untouched
  // A null control must be accepted.
  canvas::SETFONT(nullptr);
}

TEST(InstalledFonts, PaddedAndSortedByUpperCase) {
  // FILLAFONTS fills the list that installedFonts returns.
  ASSERT_TRUE(canvas::FILLAFONTS());
  const QStringList& list = canvas::installedFonts();
  ASSERT_FALSE(list.isEmpty());
  // Each entry is padded to 40 characters.
  for (const QString& e : list) EXPECT_EQ(e.size(), 40) << e.toStdString();
  // Order is compared after toUpper, so it does not depend on letter case.
  for (int i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1].toUpper(), list[i].toUpper());
  // fontListEntry gives the padded form a face has in the list.
  EXPECT_TRUE(list.contains(canvas::fontListEntry("Liberation Sans")));
  // Faces that layouts name are listed by their names, installed or not.
  for (const char* face : {"Arial", "Arial Narrow", "Times New Roman", "Courier New"})
    EXPECT_EQ(list.count(canvas::fontListEntry(face)), 1) << face;
}
