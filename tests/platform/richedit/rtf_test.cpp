#include "richtext/rtf.h"
#include "support/testutil.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

#include "files/codepage.h"

// Readable failure messages.
#include "support/qstringprint.h"
void PrintTo(const QByteArray& s, std::ostream* os) { *os << s.toStdString(); }

namespace {

using richedit::readRtf;
using richedit::writeRtf;

// One line per run: the resolved attributes the format carries, then the text.
QStringList runs(const QTextDocument& doc) {
  QStringList out;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    out << QStringLiteral("para %1").arg(int(a));
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      const QStringList fam = f.fontFamilies().toStringList();
      out << QStringLiteral("%1 %2pt%3%4%5%6 %7: %8")
                 .arg(fam.value(0))
                 .arg(f.fontPointSize())
                 .arg(f.fontWeight() >= QFont::DemiBold ? " b" : "")
                 .arg(f.fontItalic() ? " i" : "")
                 .arg(f.fontUnderline() ? " u" : "")
                 .arg(f.fontStrikeOut() ? " s" : "")
                 .arg(f.foreground().style() == Qt::NoBrush ? QStringLiteral("auto")
                                                            : f.foreground().color().name())
                 .arg(it.fragment().text());
    }
  }
  return out;
}

QString plain(const QByteArray& rtf) {
  QTextDocument doc;
  readRtf(rtf, &doc);
  return doc.toPlainText();
}

// Written exactly as the control writes it (and as our writer does): two
// fonts, a colour table, bold red text in a centred paragraph, an \'e9.
const QByteArray kFixture =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman\\fcharset0 Times New Roman;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs28 Caf\\'e9 menu\\par\r\n"
    "\\pard\\cf0\\b0\\f1\\fs20 Open daily, \\b 9\\b0  to 5\\par\r\n"
    "}\r\n";

TEST(RtfReader, FixtureLoadsWithItsFormats) {
  QTextDocument doc;
  readRtf(kFixture, &doc);
  EXPECT_EQ(runs(doc), (QStringList{
                           "para 4",  // Qt::AlignHCenter
                           "Arial 14pt b #ff0000: Caf\u00e9 menu",
                           "para 1",
                           "Times New Roman 10pt auto: Open daily, ",
                           "Times New Roman 10pt b auto: 9",
                           "Times New Roman 10pt auto:  to 5",
                       }));
  // The control's own output comes back byte for byte.
  EXPECT_EQ(writeRtf(doc), kFixture);
}

TEST(RtfReader, PlainTextMatchesUnrtf) {
  QTemporaryDir dir;
  const QString path = dir.filePath("fixture.rtf");
  ASSERT_TRUE(testutil::writeFile(path, kFixture));
  const auto r = testutil::run("unrtf", {"--text", path});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  // unrtf writes a comment header, a rule, then the text in Latin-1.
  const QByteArray rule = "-----------------\n";
  const qsizetype at = r.out.indexOf(rule);
  ASSERT_GE(at, 0) << r.out.constData();
  QString theirs = QString::fromLatin1(r.out.mid(at + rule.size()));
  while (theirs.endsWith('\n')) theirs.chop(1);
  EXPECT_EQ(plain(kFixture), theirs);
  EXPECT_EQ(theirs, QString::fromUtf8("Caf\u00e9 menu\nOpen daily, 9 to 5"));
}

TEST(RtfReader, ParagraphsGroupsAndEscapes) {
  struct Case {
    const char* rtf;
    QStringList expected;
  };
  const Case cases[] = {
      // A last \par closes the last paragraph; a second one makes an empty one.
      {"{\\rtf1 a\\par}", {"para 1", " 12pt auto: a"}},
      {"{\\rtf1 a\\par\\par}", {"para 1", " 12pt auto: a", "para 1"}},
      // Alignment in force at \par belongs to that paragraph; \pard resets it.
      {"{\\rtf1\\qr a\\par\\pard b\\qj\\par}", {"para 2", " 12pt auto: a", "para 8", " 12pt auto: b"}},
      // Groups restore the character state.
      {"{\\rtf1 {\\b\\i\\ul x}y{\\strike z}\\ul w\\ulnone v}",
       {"para 1", " 12pt b i u auto: x", " 12pt auto: y", " 12pt s auto: z", " 12pt u auto: w",
        " 12pt auto: v"}},
      // Escapes, Windows-1252, \line and \tab, special characters.
      {"{\\rtf1 \\\\\\{\\}\\'80\\'93\\'e9\\line\\tab\\~\\emdash}",
       {"para 1", QString::fromUtf8(" 12pt auto: \\{}\u20ac\u201c\u00e9\u2028\t\u00a0\u2014")}},
      // \uN with its fallback skipped, per \ucN; negative N is above 32767.
      {"{\\rtf1 a\\u233?b\\uc2\\u8364\\'80\\'80c\\uc0\\u-3913 d}",
       {"para 1", QString::fromUtf8(" 12pt auto: a\u00e9b\u20acc\uf0b7d")}},
      // Colour 0 is automatic; an undefined colour or font is ignored.
      {"{\\rtf1{\\colortbl;\\red0\\green0\\blue0;}\\cf1 k\\cf0 a\\cf9 n}",
       {"para 1", " 12pt #000000: k", " 12pt auto: an"}},
  };
  for (const Case& c : cases) {
    QTextDocument doc;
    readRtf(c.rtf, &doc);
    EXPECT_EQ(runs(doc), c.expected) << c.rtf;
  }
}

TEST(RtfReader, DamagedInputShowsWhatItHolds) {
  const QByteArray deepOpen = "{\\rtf1 " + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + " end}";
  QByteArray manyBolds = "{\\rtf1 ";
  for (int i = 0; i < 50000; ++i) manyBolds += "{\\b ";
  manyBolds += "x";
  // Every run in a face and colour of its own: the tables grow with the text.
  QByteArray manyFaces = "{\\rtf1{\\fonttbl";
  QByteArray colours = "{\\colortbl;";
  QByteArray body;
  for (int i = 0; i < 20000; ++i) {
    manyFaces += "{\\f" + QByteArray::number(i) + " Face" + QByteArray::number(i) + ";}";
    colours += "\\red" + QByteArray::number(i % 256) + "\\green" + QByteArray::number(i / 256) + "\\blue0;";
    body += "\\f" + QByteArray::number(i) + "\\cf" + QByteArray::number(i + 1) + " x";
  }
  manyFaces += "}" + colours + "}" + body + "}";
  static const char kControlBytes[] = "{\\rtf1 a\x01\x00 b\\'07c}";
  struct Case {
    const char* name;
    QByteArray rtf;
    QString text;
  };
  const Case cases[] = {
      {"unclosed groups", "{\\rtf1 hello {\\b world", "hello world"},
      {"extra closing braces", "{\\rtf1 a}}}} b", "a"},
      {"truncated in a word", "{\\rtf1 abc\\par de\\pa", "abc\nde"},
      {"truncated in a hex escape", "{\\rtf1 x\\'4", "x"},
      {"truncated in the font table", "{\\rtf1{\\fonttbl{\\f0 Ari", ""},
      {"unknown words", "{\\rtf1\\foo\\bar12 x \\zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz-5 y}", "x y"},
      {"huge size", "{\\rtf1\\fs99999999999999999999999 big}", "big"},
      {"huge unicode", "{\\rtf1\\u99999999999?x}", "?x"},
      {"huge binary length", "{\\rtf1 a\\bin999999999 b}", "a"},
      {"deep nesting", deepOpen, "deep end"},
      {"deep unclosed nesting", manyBolds, "x"},
      {"ignorable destination", "{\\rtf1{\\*\\generator Msftedit 5.41;}{\\*\\unknown{x}y}seen}", "seen"},
      {"skipped destinations", "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\pict\\wmetafile8 0aff}z}", "z"},
      {"control bytes", QByteArray(kControlBytes, sizeof kControlBytes - 1), "a bc"},
      {"not rtf", "just text\r\nline two", "just text\nline two"},
      {"tab in a face name", "{\\rtf1{\\fonttbl{\\f0 Odd\t Face;}}\\f0 x}", "x"},
      {"empty", "", ""},
      {"many faces and colours", manyFaces, QString(20000, 'x')},
      {"only the start", "{\\rtf", ""},
  };
  for (const Case& c : cases) {
    QTextDocument doc;
    readRtf(c.rtf, &doc);
    EXPECT_EQ(doc.toPlainText(), c.text) << c.name;
    // Whatever was read writes out and reads back stably.
    const QByteArray once = writeRtf(doc);
    QTextDocument again;
    readRtf(once, &again);
    EXPECT_EQ(writeRtf(again), once) << c.name;
  }
}

TEST(RtfReader, EveryTruncationOfTheFixtureReadsStably) {
  const QString full = plain(kFixture);
  for (qsizetype n = 0; n <= kFixture.size(); ++n) {
    QTextDocument doc;
    readRtf(kFixture.left(n), &doc);
    const QString text = doc.toPlainText();
    // What is shown is the beginning of the whole text (the last letter of an
    // escape cut in half may differ); shorter than "{\\rtf" it is plain text.
    if (n >= 5) {
      EXPECT_TRUE(full.startsWith(text.left(std::max<qsizetype>(0, text.size() - 1)))) << n;
    }
    const QByteArray once = writeRtf(doc);
    QTextDocument again;
    readRtf(once, &again);
    EXPECT_EQ(writeRtf(again), once) << n;
  }
}

TEST(RtfReader, HugeSizeIsClamped) {
  QTextDocument doc;
  readRtf("{\\rtf1\\fs99999999 a\\fs0 b\\fs-4 c}", &doc);
  const QStringList r = runs(doc);
  ASSERT_EQ(r.size(), 3) << r.join('|').toStdString();
  EXPECT_TRUE(r[1].startsWith(" 1638pt")) << r[1].toStdString();
  EXPECT_TRUE(r[2].startsWith(" 1pt")) << r[2].toStdString();
}

TEST(RtfWriter, OwnOutputRoundTripsExactly) {
  QTextDocument doc;
  QFont def("Arial");
  def.setPointSize(10);
  doc.setDefaultFont(def);
  QTextCursor c(&doc);
  QTextCharFormat times;
  times.setFontFamilies({"Times New Roman"});
  times.setFontPointSize(10.5);
  c.insertText("Plain start ", QTextCharFormat());
  QTextCharFormat fancy = times;
  fancy.setFontWeight(QFont::Bold);
  fancy.setFontItalic(true);
  fancy.setFontUnderline(true);
  fancy.setFontStrikeOut(true);
  fancy.setForeground(QColor(10, 200, 30));
  c.insertText(QString::fromUtf8("b\u00e9 {x}\\ \u20ac\u2030 \u03a9 \U0001F600\tend"), fancy);
  c.insertText(QString(QChar::LineSeparator) + " leading space", times);
  QTextBlockFormat centre;
  centre.setAlignment(Qt::AlignHCenter);
  QTextCharFormat big;
  big.setFontPointSize(30);
  c.insertBlock(centre, big);  // an empty paragraph keeps its size
  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  c.insertBlock(right, QTextCharFormat());
  QTextCharFormat odd;
  odd.setFontFamilies({"Odd;Face"});
  odd.setForeground(QColor(255, 0, 0));
  c.insertText("semicolon face", odd);
  QTextBlockFormat justify;
  justify.setAlignment(Qt::AlignJustify);
  c.insertBlock(justify);
  c.insertText("last", times);

  const QByteArray first = writeRtf(doc);
  QTextDocument read;
  readRtf(first, &read);
  EXPECT_EQ(read.toPlainText(), doc.toPlainText());
  EXPECT_EQ(writeRtf(read), first);
  // Bytes only ever ASCII: everything else is escaped.
  for (char ch : first) ASSERT_GE(static_cast<unsigned char>(ch), 0x0a);
  for (char ch : first) ASSERT_LT(static_cast<unsigned char>(ch), 0x80);
  EXPECT_TRUE(first.contains("\\u-10179?\\u-8704?")) << first.constData();  // U+1F600 as a surrogate pair
  EXPECT_TRUE(first.contains("{\\f2\\fnil\\fcharset0 Odd\\'3bFace;}")) << first.constData();
  EXPECT_TRUE(first.contains("\\pard\\qc\\f0\\fs60\\par")) << first.constData();
  const QStringList r = runs(read);
  EXPECT_TRUE(r.contains(QString::fromUtf8(
      "Times New Roman 10.5pt b i u s #0ac81e: b\u00e9 {x}\\ \u20ac\u2030 \u03a9 \U0001F600\tend")))
      << r.join('\n').toStdString();
}

// Rich text keeps any character: what Windows-1252 lacks is written as a Unicode escape,
// so the stored text is Windows-1252 throughout and reads back unchanged.
TEST(RtfWriter, AnyCharacterIsStoredInWindows1252AndReadsBackUnchanged) {
  const QString text = QString::fromUtf8("Zoë “Café” 5 € Łódź 東京 Trading Co 😀");
  QTextDocument doc;
  QTextCursor(&doc).insertText(text);
  const QByteArray rtf = writeRtf(doc);
  EXPECT_TRUE(files::firstUnmappable(QString::fromLatin1(rtf)).isEmpty());
  QTextDocument back;
  readRtf(files::toCp1252(files::fromCp1252(rtf)), &back);  // through a memo and back
  EXPECT_EQ(back.toPlainText(), text);
}

TEST(RtfWriter, Windows1252) {
  for (int b = 0x20; b < 0x100; ++b) {
    const QChar ch = files::cp1252ToChar(static_cast<unsigned char>(b));
    EXPECT_EQ(files::charToCp1252(ch), b) << b;
  }
  EXPECT_EQ(files::cp1252ToChar(0x80), QChar(0x20AC));
  EXPECT_EQ(files::charToCp1252(QChar(0x03A9)), 0);
}

}  // namespace

// The readers above run as programs; one that stops reading its input early must not end the test.
TEST(ProgramRun, AProgramThatStopsReadingItsInputEarlyLeavesTheCallerRunning) {
  const testutil::ProcessResult r = testutil::run(QStringLiteral("head"), {QStringLiteral("-c"), QStringLiteral("1")},
                                                  QByteArray(4 << 20, 'x'));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, QByteArray("x"));
}
