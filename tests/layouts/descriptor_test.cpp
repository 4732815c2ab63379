// Object descriptors, font specifications and colour strings as stored values.

#include "layouts/descriptor.h"
#include "layouts/layoutslots.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace layouts;

namespace {
// Fixed-width fields are padded with spaces, so the expected values below are built from runs of
// blanks.
QByteArray blanks(int n) { return QByteArray(n, ' '); }
}  // namespace

// Positions count from 1 in at, mid, put and set: bytes 1–51 hold a font spec, text or date; 52–71
// hold x, y, width and height, five characters each; 72 onward hold the flags; 80 holds the kind
// letter. For example, newImage(12, 7) gives "00012", "00007", "00050", "00050". In the background
// case, a 300 by 500 page gives 40, 40, 220, 420: 300 − 2×40 and 500 − 2×40.
TEST(Descriptor, BuildersWriteExactDescriptors) {
  const QByteArray arial = "10-1370000Arial" + blanks(27) + "000000000";
  struct Case {
    const char* what;
    Descriptor got;
    QByteArray want;
  } cases[] = {
      {"image", Descriptor::newImage(12, 7), blanks(51) + "00012000070005000050" + "OB" + blanks(6) + "I"},
      {"background", Descriptor::newBackground(300, 500),
       blanks(51) + "00040000400022000420" + "B" + blanks(7) + "I"},
      {"text block", Descriptor::newTextBlock(5, 300), ".RTF" + blanks(47) + "00005003000005000050C0000000R"},
      {"address block", Descriptor::newAddressBlock(20, 30), ".RTF" + blanks(47) + "00020000300030000100M0000000R"},
      {"text turned right", Descriptor::newRotText(1, 2, Turn::Right), arial + "00001000020005000050CRD00000D"},
      {"text turned left", Descriptor::newRotText(1, 2, Turn::Left), arial + "00001000020005000050CLD00000D"},
      {"number", Descriptor::newNumber(3, 4, Turn::None), arial + "00003000040005000050CCA00000N"},
      {"number right", Descriptor::newNumber(3, 4, Turn::Right), arial + "00003000040005000050CRA00000N"},
      {"number left", Descriptor::newNumber(3, 4, Turn::Left), arial + "00003000040005000050CLA00000N"},
      {"bingo card", Descriptor::newBingoCard(10, 20),
       "!  7270000Times New Roman" + blanks(26) + "00010000200027700332V0000000B"},
      {"calendar", Descriptor::newCalendar(8, 9, 2026), "01/01/2026" + blanks(41) + "0000800009002660031500000000Y"},
  };
  // The size is checked apart from the content, so a wrong length shows up on its own.
  for (const Case& c : cases) {
    EXPECT_EQ(c.got.bytes().size(), 80) << c.what;
    EXPECT_EQ(c.got.bytes(), c.want) << c.what;
  }
  // The starting texts keep their lines joined with CR LF.
  EXPECT_EQ(newAddressBlockText(),
            "<|FIRSTNAME|> <|LASTNAME|>\r\n<|COMPANY|>\r\n<|ADDRESS1|>\r\n<|ADDRESS2|>\r\n<|CITY|>, <|STATE|>  <|ZIP|>");
  EXPECT_EQ(newBingoCardText(), "freespot.bmp\r\n!  7270000Times New Roman");
  EXPECT_EQ(newRotTextText(), "TEXT");
}

// Spaces, tabs, CR and LF all count as blank; a NUL does not. Empty bytes and a default-built
// descriptor are blank too.
TEST(Descriptor, ABlankDescriptorHoldsOnlyBlankCharacters) {
  // A free slot is all spaces; one that another program padded with tabs or line ends is free too.
  struct Case {
    QByteArray bytes;
    bool blank;
  } cases[] = {{"", true},
               {blanks(80), true},
               {"\t\r\n" + blanks(77), true},
               {blanks(79) + "x", false},
               {"T" + blanks(79), false},
               {blanks(40) + QByteArray(1, '\0') + blanks(39), false}};
  for (const Case& c : cases) EXPECT_EQ(Descriptor(c.bytes).isBlank(), c.blank) << c.bytes.toStdString();
  EXPECT_TRUE(Descriptor().isBlank());
}

// The field at 57 is y. Reading takes the first signed integer after leading blanks or zeros, so
// "000-5" gives −5 and "12x34" gives 12; a field with no digits gives 0.
TEST(Descriptor, NumbersReadTheSameBlankOrZeroPadded) {
  struct Case {
    const char* field;
    int want;
  } cases[] = {{"00042", 42}, {"   42", 42}, {"42   ", 42}, {"-0017", -17}, {"  -17", -17},
               {"000-5", -5}, {"     ", 0},  {"abcde", 0},  {"00000", 0},   {"12x34", 12}};
  for (const Case& c : cases) {
    Descriptor d = Descriptor::newImage(0, 0);
    d.put(57, 5, c.field);
    EXPECT_EQ(d.y(), c.want) << c.field;
  }
  // The same object written both ways reads as the same geometry.
  Descriptor zero = Descriptor::newImage(100, 25);
  // setGeometry pads numbers with blanks, while the builder pads them with zeros; both forms read
  // as the same geometry.
  Descriptor moved = zero;
  moved.setGeometry(100, 25, 50, 50);
  EXPECT_EQ(moved.mid(52, 20), "  100   25   50   50");
  EXPECT_EQ(zero.geometry(), moved.geometry());
  // A value wider than its field is clamped: the fields behind it do not move.
  moved.setGeometry(123456, -123456, 5, 5);
  EXPECT_EQ(moved.mid(52, 10), "99999-9999");
  EXPECT_EQ(moved.kindLetter(), 'I');
}

TEST(Descriptor, ImageFlags) {
  Descriptor d = Descriptor::newImage(0, 0);
  EXPECT_EQ(d.layer(), Layer::Over);
  // "B" at 73 is fitted with the proportions kept; anything else stretches.
  EXPECT_EQ(d.imageFit(), ImageFit::FitProportional);
  d.toggleImageFit();
  EXPECT_EQ(d.at(73), 'S');
  EXPECT_EQ(d.imageFit(), ImageFit::Stretch);
  d.set(73, ' ');
  EXPECT_EQ(d.imageFit(), ImageFit::Stretch);

  EXPECT_EQ(d.rotation(), 0);  // blanks read 0
  // Each rotate adds 90 and wraps from 270 back to 0; the angle is stored as three digits at
  // 77–79.
  for (int want : {90, 180, 270, 0}) {
    d.rotate();
    EXPECT_EQ(d.rotation(), want);
  }
  EXPECT_EQ(d.mid(77, 3), "000");
  EXPECT_FALSE(d.isBackgroundPicture());
  EXPECT_TRUE(Descriptor::newBackground(300, 300).isBackgroundPicture());
  Descriptor frame = Descriptor::newBackground(300, 300);
  frame.set(74, 'T');
  EXPECT_FALSE(frame.isBackgroundPicture());  // a frame picture is no background
}

// For text, the turn at 73 reads right only for 'R' and left for anything else; an unknown
// alignment letter at 72 reads as centre.
TEST(Descriptor, TextAndNumberFlagsReadOtherValuesAsTheDefault) {
  Descriptor t = Descriptor::newRotText(0, 0, Turn::Right);
  EXPECT_EQ(t.turn(), Turn::Right);
  t.set(73, 'Q');
  EXPECT_EQ(t.turn(), Turn::Left);  // anything but "R" turns left
  t.set(72, 'Z');
  EXPECT_EQ(t.alignment(), Align::Centre);

  Descriptor n = Descriptor::newNumber(0, 0, Turn::None);
  EXPECT_EQ(n.turn(), Turn::None);
  n.set(73, 'L');
  EXPECT_EQ(n.turn(), Turn::Left);
  EXPECT_FALSE(n.roman());
  EXPECT_FALSE(n.randomOrder());
  // Roman numbering is the flag at 74 and random order the flag at 75; toggling again writes back
  // 'A' and '0'.
  n.toggleRoman();
  n.toggleRandomOrder();
  EXPECT_EQ(n.mid(74, 2), "RR");
  n.toggleRoman();
  n.toggleRandomOrder();
  EXPECT_EQ(n.mid(74, 2), "A0");

  Descriptor r = Descriptor::newTextBlock(0, 0);
  EXPECT_EQ(r.blockType(), BlockType::Text);
  EXPECT_FALSE(r.backgroundColour().has_value());
  // The background colour fills 43–51 as three right-aligned fields of three characters; when they
  // are cleared to blanks, it reads as no colour.
  r.setBackgroundColour(QColor(255, 0, 7));
  EXPECT_EQ(r.mid(43, 9), "255  0  7");
  EXPECT_EQ(*r.backgroundColour(), QColor(255, 0, 7));
  r.clearBackgroundColour();
  EXPECT_EQ(r.mid(43, 9), blanks(9));
  EXPECT_FALSE(r.backgroundColour().has_value());
  r.set(72, 'x');
  EXPECT_EQ(r.blockType(), BlockType::LeftAligned);
}

// applyEdit returns false and leaves the descriptor unchanged when the command does not fit its
// kind. editByName ignores letter case, NumFont replaces only bytes 1–51, and CalendarHide swaps
// the kind letter between Y and X.
TEST(Descriptor, EditCommandsActOnlyOnTheirKinds) {
  Descriptor img = Descriptor::newImage(0, 0), num = Descriptor::newNumber(0, 0, Turn::None),
             rich = Descriptor::newTextBlock(0, 0), cal = Descriptor::newCalendar(0, 0, 2020);
  const Descriptor numBefore = num;
  EXPECT_FALSE(applyEdit(num, *editByName("SETUNDER")));
  EXPECT_EQ(num, numBefore);
  EXPECT_TRUE(applyEdit(img, *editByName("setunder")));
  EXPECT_EQ(img.at(72), 'U');
  EXPECT_FALSE(applyEdit(img, Edit::NumberLeft));
  EXPECT_TRUE(applyEdit(num, Edit::NumberLeft));
  EXPECT_EQ(num.at(72), 'L');
  const FontSpec f = FontSpec::point(12, 700, 0, 0, "Arial", Qt::black);
  EXPECT_TRUE(applyEdit(num, Edit::NumFont, f));
  EXPECT_EQ(num.font(), f);
  EXPECT_EQ(num.mid(52, 20), numBefore.mid(52, 20));  // nothing behind the font moved
  EXPECT_EQ(num.mid(73, 8), numBefore.mid(73, 8));
  EXPECT_FALSE(applyEdit(rich, Edit::NumChange));
  EXPECT_TRUE(applyEdit(rich, Edit::BgColor, FontSpec(), QColor(1, 2, 3)));
  EXPECT_EQ(rich.mid(43, 9), "  1  2  3");
  EXPECT_TRUE(applyEdit(cal, Edit::CalendarHide));
  EXPECT_EQ(cal.kindLetter(), 'X');
  EXPECT_TRUE(applyEdit(cal, Edit::CalendarHide));
  EXPECT_EQ(cal.kindLetter(), 'Y');
  EXPECT_FALSE(editByName("NOSUCHCOMMAND").has_value());
}

// The start date at 1–10 is read as MM/dd/yyyy whatever the default locale; the default is set
// back to C afterwards so later tests read in the same locale.
TEST(Descriptor, CalendarStartIsMonthFirstWhateverTheLocale) {
  Descriptor cal = Descriptor::newCalendar(0, 0, 2026);
  cal.setCalendarStart(5, 2010);
  EXPECT_EQ(cal.mid(1, 10), "05/01/2010");
  EXPECT_EQ(cal.calendarStart(), QDate(2010, 5, 1));
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(cal.calendarStart(), QDate(2010, 5, 1));
  QLocale::setDefault(QLocale::c());
  cal.put(1, 10, "13/01/2010");
  EXPECT_FALSE(cal.calendarStart().isValid());
  cal.put(1, 10, "garbage!!!");
  EXPECT_FALSE(cal.calendarStart().isValid());
}

// Dates are written as MM/dd/yyyy with CR LF after each. On reading, the fixed order is tried
// first, then the locale's order. In German, "03.12.2025" gives 3 December 2025, while
// "31/01/2024" fits neither order and is dropped; in British, that same line gives 31 January
// 2024.
TEST(Descriptor, HighlightedDatesAreWrittenInTheFixedOrderAndReadItFirst) {
  const QList<QDate> dates = {QDate(2024, 2, 29), QDate(2025, 12, 3)};
  const QString text = writeHighlightedDates(dates);
  EXPECT_EQ(text, "02/29/2024\r\n12/03/2025\r\n");
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale british(QLocale::English, QLocale::UnitedKingdom);
  // A layout written on one workstation reads the same on another.
  EXPECT_EQ(readHighlightedDates(text, german), dates);
  EXPECT_EQ(readHighlightedDates(text, british), dates);
  // Old texts in a local order still read where the fixed order does not fit;
  // lines that are no date are skipped.
  EXPECT_EQ(readHighlightedDates("03.12.2025\r\nnot a date\r\n31/01/2024\r\n", german),
            QList<QDate>({QDate(2025, 12, 3)}));
  EXPECT_EQ(readHighlightedDates("31/01/2024\r\n\r\n", british), QList<QDate>({QDate(2024, 1, 31)}));
}

// The first line is the free-spot picture and the second the header font, each trimmed; a single
// line gives only the picture.
TEST(Descriptor, BingoTextLines) {
  const BingoText t = readBingoText("  free.bmp \r\n !  7270000Times New Roman  ");
  EXPECT_EQ(t.freeSpot, "free.bmp");
  EXPECT_EQ(t.headerFont, "!  7270000Times New Roman");
  EXPECT_EQ(readBingoText("only.bmp").freeSpot, "only.bmp");
}

// bytes() counts from 0, so byte 17 is the eleventh byte from the start of the face, after "!
// 10400" and the two flags: the euro sign in "Schöne €uro".
TEST(Descriptor, EightBitTextKeepsItsPositions) {
  // A face name with letters outside ASCII: one byte each, so the colour and
  // geometry behind it stay where they are, and the text round-trips.
  const FontSpec f = FontSpec::point(10, 400, 0, 0, QString::fromUtf8("Sch\u00f6ne \u20acuro"), QColor(1, 2, 3));
  EXPECT_EQ(f.bytes().size(), 51);
  EXPECT_EQ(f.face(), QString::fromUtf8("Sch\u00f6ne \u20acuro"));
  EXPECT_EQ(f.colourString(), "  1  2  3");
  Descriptor d = Descriptor::newRotText(4, 5, Turn::Left);
  d.setFont(f);
  const QString stored = d.text();
  EXPECT_EQ(stored.size(), 80);
  // text() decodes all 80 bytes to 80 characters, and fromText encodes them back to an equal
  // descriptor.
  const Descriptor back = Descriptor::fromText(stored);
  EXPECT_EQ(back, d);
  EXPECT_EQ(back.bytes().at(17), char(0x80));  // the euro sign as Windows-1252
  EXPECT_EQ(back.x(), 4);
}

// The point form starts with '!'. Bytes 2–5 give the points, 6–8 the weight, 9 italic, 10
// underline, 11–42 the face and 43–51 the colour. Its height is −points×dpi/72 rounded: 10 points
// gives −13.33 → −13 at 96 dpi and −16.67 → −17 at 120. The other form stores its height, so it
// reads −13 at either dpi.
TEST(FontSpec, ReadsBothForms) {
  struct Case {
    const char* what;
    FontSpec spec;
    bool pointForm;
    int points, height96, height120, weight;
    bool italic, underline;
    const char* face;
    QColor colour;
  } cases[] = {
      {"new text default", FontSpec::newTextDefault(), false, 10, -13, -13, 700, false, false, "Arial", Qt::black},
      {"empty default", FontSpec::emptyTextDefault(), false, 10, -13, -13, 800, false, false, "Arial", Qt::black},
      {"bingo default", FontSpec::bingoDefault(), true, 72, -96, -120, 700, false, false, "Times New Roman",
       Qt::black},
      // Blanks at 9 and 10 read as off, "1" as on.
      {"point form", FontSpec("!  10400  Courier New" + blanks(21) + "255  0  0"), true, 10, -13, -17, 400, false,
       false, "Courier New", QColor(255, 0, 0)},
      {"italic and underline", FontSpec("!  104001" "1Courier New" + blanks(21) + "255  0  0"), true, 10, -13, -17,
       400, true, true, "Courier New", QColor(255, 0, 0)},
      {"blank colour", FontSpec("!  12700x0Arial"), true, 12, -16, -20, 700, true, false, "Arial", Qt::black},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.spec.bytes().size(), 51) << c.what;
    EXPECT_EQ(c.spec.isPointForm(), c.pointForm) << c.what;
    EXPECT_EQ(c.spec.pointSize(), c.points) << c.what;
    EXPECT_EQ(c.spec.logicalHeight(96), c.height96) << c.what;
    EXPECT_EQ(c.spec.logicalHeight(120), c.height120) << c.what;
    EXPECT_EQ(c.spec.weight(), c.weight) << c.what;
    EXPECT_EQ(c.spec.italic(), c.italic) << c.what;
    EXPECT_EQ(c.spec.underline(), c.underline) << c.what;
    EXPECT_EQ(c.spec.face(), c.face) << c.what;
    EXPECT_EQ(c.spec.colour(), c.colour) << c.what;
  }
  EXPECT_TRUE(FontSpec().faceIsBlank());
}

// Point sizes of 3 and 500 fall back to 10, a blank face becomes Arial, and the italic and
// underline bytes keep the raw values given.
TEST(FontSpec, PointFormAsTheFontDialogWritesIt) {
  EXPECT_EQ(FontSpec::point(12, 700, 0, 0, "Arial", Qt::black).bytes(),
            "!  12700" "00" "Arial" + blanks(27) + "  0  0  0");
  EXPECT_EQ(FontSpec::point(3, 400, 0, 0, "Arial", Qt::black).pointSize(), 10);
  EXPECT_EQ(FontSpec::point(500, 400, 0, 0, "Arial", Qt::black).pointSize(), 10);
  EXPECT_EQ(FontSpec::point(20, 400, 255, 1, "  ", Qt::black).face(), "Arial");
  const FontSpec on = FontSpec::point(20, 400, 255, 1, "Arial", Qt::black);
  EXPECT_EQ(on.italicByte(), 255);
  EXPECT_EQ(on.underlineByte(), 1);
}

// make clamps each channel to 0–255; colourValue packs red + 256×green + 65536×blue, so 1, 2, 3
// gives 197121. Blanks give 0 as a value, but read returns no colour for them.
TEST(ColourString, ReadAndWrite) {
  EXPECT_EQ(colourstring::make(0, 0, 0), "  0  0  0");
  EXPECT_EQ(colourstring::make(300, -4, 12), "255  0 12");
  EXPECT_EQ(colourstring::colourValue("000000000"), 0u);
  EXPECT_EQ(colourstring::colourValue("  1  2  3"), 1u + 256u * 2 + 65536u * 3);
  EXPECT_EQ(colourstring::colourValue(blanks(9)), 0u);
  EXPECT_FALSE(colourstring::read(blanks(9)).has_value());
  EXPECT_EQ(*colourstring::read("001002003"), QColor(1, 2, 3));
}
