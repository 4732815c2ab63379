#include "richtext/render.h"
#include "richedit/richedit20.h"
#include "richtext/rtf.h"

#include "draw/picturerun.h"
#include "draw/recording.h"
#include "support/pdfwords.h"
#include "support/testutil.h"

#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QPainter>
#include <QPicture>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <gtest/gtest.h>

namespace {

using richedit::drawDocument;
using richedit::DrawResult;

// A block of the kind a layout holds: two faces, sizes, bold and italic runs,
// a centred heading and a justified paragraph.
const QByteArray kBlock =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;}"
    "\\pard\\qc\\b\\f0\\fs28 Spring Fair at the Village Hall\\b0\\par"
    "\\pard\\qj\\f1\\fs20 Come and join us for an afternoon of games, music and home baking. "
    "Stalls open at {\\b noon} and the {\\i\\cf1 grand raffle} is drawn at four o'clock sharp. "
    "All proceeds go to the restoration of the church roof, so bring your friends, "
    "your neighbours and your appetite.\\par"
    "\\pard\\f0\\fs16 Admission: adults two pounds, children free. Parking behind the hall.\\par}";

QImage page(qreal dpi, qreal wInches, qreal hInches, QImage::Format format = QImage::Format_RGB32) {
  QImage img(qRound(wInches * dpi), qRound(hInches * dpi), format);
  img.setDotsPerMeterX(qRound(dpi / 0.0254));
  img.setDotsPerMeterY(qRound(dpi / 0.0254));
  img.fill(Qt::white);
  return img;
}

bool inkInRows(const QImage& img, int fromRow, int toRow) {
  for (int y = std::max(0, fromRow); y < std::min(img.height(), toRow); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if (qGray(line[x]) < 128) return true;
  }
  return false;
}

// Leftmost and rightmost dark columns.
std::pair<int, int> inkColumns(const QImage& img) {
  int left = img.width(), right = -1;
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if (qGray(line[x]) < 128) left = std::min(left, x), right = std::max(right, x);
  }
  return {left, right};
}

TEST(RichTextDrawing, SameLineBreaksAt96And1200Dpi) {
  QTextDocument doc;
  richedit::readRtf(kBlock, &doc);
  // Several box widths, so that a lucky width cannot hide a difference.
  for (qreal widthInches : {1.6, 2.0, 2.35, 3.1}) {
    QImage screen = page(96, widthInches, 4, QImage::Format_Grayscale8);
    QImage printer = page(1200, widthInches, 4, QImage::Format_Grayscale8);
    QPainter ps(&screen);
    const DrawResult atScreen = drawDocument(ps, doc, QRectF(0, 0, widthInches * 96, 4 * 96));
    ps.end();
    QPainter pp(&printer);
    const DrawResult atPrinter = drawDocument(pp, doc, QRectF(0, 0, widthInches * 1200, 4 * 1200));
    pp.end();
    EXPECT_GT(atScreen.lines, 6) << widthInches;
    EXPECT_EQ(atScreen.lineStarts, atPrinter.lineStarts) << widthInches;
    EXPECT_EQ(atScreen.endPosition, doc.characterCount() - 1) << widthInches;
    // The same physical size: the printed bottom is 12.5 times the screen's.
    EXPECT_NEAR(atPrinter.bottom / atScreen.bottom, 12.5, 0.2) << widthInches;
  }
}

// The text of each drawn line, blanks collapsed.
QStringList lineTexts(const QTextDocument& doc, const DrawResult& r) {
  const QString text = doc.toPlainText();
  QStringList out;
  for (int i = 0; i < r.lineStarts.size(); ++i) {
    const int end = i + 1 < r.lineStarts.size() ? r.lineStarts[i + 1] : r.endPosition;
    out << text.mid(r.lineStarts[i], end - r.lineStarts[i]).simplified();
  }
  return out;
}

// `doc` drawn into `box` of a PDF page of `inches` at 1200 dots to the inch.
DrawResult printAt1200Dpi(const QTextDocument& doc, const QString& pdf, QSizeF inches, const QRectF& box) {
  QPdfWriter writer(pdf);
  writer.setResolution(1200);
  writer.setPageSize(QPageSize(inches, QPageSize::Inch));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter p(&writer);
  return drawDocument(p, doc, box);
}

// The words of `doc` printed into a block `width` pixels wide and 300 high, an inch in from the
// left edge of a page at 1200 dots to the inch, as pdftotext reads them; the lines it prints are
// `screen`'s.
std::vector<testutil::PdfWord> printedWords(const QTextDocument& doc, qreal width, const DrawResult& screen) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("block.pdf");
  EXPECT_EQ(printAt1200Dpi(doc, pdf, {4, 5}, QRectF(1200, 600, width * 12.5, 300 * 12.5)).lineStarts,
            screen.lineStarts);
  const std::vector<testutil::PdfPage> pages = testutil::pdfWords(pdf);
  EXPECT_EQ(pages.size(), 1u);
  return pages.empty() ? std::vector<testutil::PdfWord>() : pages[0].words;
}

// Each paragraph's advance, laid out on one line as a drawing lays it out, in pixels at 96 dpi.
std::vector<qreal> paragraphAdvances(const QByteArray& rtf) {
  QTextDocument oneLine;
  richedit::readRtf(rtf, &oneLine);
  richedit::layOutAsDrawn(oneLine);
  oneLine.setTextWidth(1e7);
  std::vector<qreal> advances;
  for (QTextBlock b = oneLine.begin(); b.isValid(); b = b.next()) {
    oneLine.documentLayout()->blockBoundingRect(b);
    advances.push_back(b.layout()->lineAt(0).horizontalAdvance() * 96 / 1440);
  }
  return advances;
}

TEST(RichTextDrawing, PrintedPdfBreaksLikeTheScreen) {
  QTextDocument doc;
  richedit::readRtf(
      "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}\\f0\\fs24 Harvest supper "
      "on Saturday\\par\\f1\\fs20 Tickets from the village shop or at the door, with "
      "{\\b hot soup}, bread and {\\i apple pie} for everyone who comes along.\\par}",
      &doc);
  const qreal wInches = 1.7, hInches = 3;
  const DrawResult screen = richedit::measureDocument(doc, QRectF(0, 0, wInches * 96, hInches * 96), 96, 96);
  ASSERT_GT(screen.lines, 4);

  QTemporaryDir dir;
  const QString pdf = dir.filePath("block.pdf");
  EXPECT_EQ(printAt1200Dpi(doc, pdf, {4, 4}, QRectF(1200, 600, wInches * 1200, hInches * 1200)).lineStarts,
            screen.lineStarts);
  const auto r = testutil::run("pdftotext", {"-bbox-layout", pdf, "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  // Lines as the independent reader finds them on the page, top to bottom.
  std::vector<std::pair<double, QString>> lines;
  QXmlStreamReader xml(r.out);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("line")) continue;
    const double y = xml.attributes().value("yMin").toDouble();
    QStringList words;
    while (!(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == QLatin1String("line")) &&
           !xml.atEnd())
      if (xml.isStartElement() && xml.name() == QLatin1String("word")) words << xml.readElementText();
    lines.emplace_back(y, words.join(' '));
  }
  std::sort(lines.begin(), lines.end());
  QStringList printedLines;
  for (const auto& l : lines) printedLines << l.second;
  EXPECT_EQ(printedLines, lineTexts(doc, screen));
}

TEST(RichTextDrawing, OnlyWholeLinesThatFitAreDrawn) {
  QTextDocument doc;
  richedit::readRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs40 first\\par second\\par third\\par}", &doc);
  const DrawResult all = richedit::measureDocument(doc, QRectF(0, 0, 300, 1000), 96, 96);
  ASSERT_EQ(all.lines, 3);
  const qreal lineHeight = all.bottom / 3;
  // Room for two and a half lines: two are drawn, nothing of the third.
  QImage img = page(96, 4, 2);
  QPainter p(&img);
  const QRectF box(10, 20, 300, 2.5 * lineHeight);
  const DrawResult r = drawDocument(p, doc, box);
  p.end();
  EXPECT_EQ(r.lines, 2);
  EXPECT_EQ(r.endPosition, QString("first\nsecond").size());
  EXPECT_NEAR(r.bottom, 20 + 2 * lineHeight, 0.01);
  EXPECT_TRUE(inkInRows(img, 20, qRound(r.bottom)));
  EXPECT_FALSE(inkInRows(img, qCeil(r.bottom), img.height()));
  EXPECT_FALSE(inkInRows(img, 0, 20));
  // A box lower than one line draws nothing.
  QImage empty = page(96, 4, 2);
  QPainter pe(&empty);
  const DrawResult none = drawDocument(pe, doc, QRectF(0, 0, 300, lineHeight * 0.9));
  pe.end();
  EXPECT_EQ(none.lines, 0);
  EXPECT_EQ(none.bottom, 0);
  EXPECT_FALSE(inkInRows(empty, 0, empty.height()));
}

TEST(RichTextDrawing, ColoursAndPhysicalSize) {
  QTextDocument doc;
  richedit::readRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs48 "
                    "WWWW\\cf1 MMMM}",
                    &doc);
  QImage screen = page(96, 3, 1);
  QPainter ps(&screen);
  drawDocument(ps, doc, QRectF(0, 0, 3 * 96, 96));
  ps.end();
  QImage printer = page(1200, 3, 1);
  QPainter pp(&printer);
  drawDocument(pp, doc, QRectF(0, 0, 3 * 1200, 1200));
  pp.end();
  const auto [l96, r96] = inkColumns(screen);
  const auto [l1200, r1200] = inkColumns(printer);
  ASSERT_GT(r96, l96);
  // Text width in inches agrees within a pixel of the screen.
  EXPECT_NEAR((r1200 - l1200) / 1200.0, (r96 - l96) / 96.0, 1.5 / 96);
  // Uncoloured text is black, coloured text keeps its colour.
  bool black = false, red = false;
  for (int y = 0; y < printer.height(); ++y)
    for (int x = 0; x < printer.width(); ++x) {
      const QColor c = printer.pixelColor(x, y);
      if (c.red() < 40 && c.green() < 40 && c.blue() < 40) black = true;
      if (c.red() > 200 && c.green() < 40 && c.blue() < 40) red = true;
    }
  EXPECT_TRUE(black);
  EXPECT_TRUE(red);
}

TEST(RichTextDrawing, RecordingPlaysBackTheSameLines) {
  QTextDocument doc;
  richedit::readRtf(kBlock, &doc);
  const QRectF box(0, 0, 200, 400);
  QPicture picture;
  QPainter rec(&picture);
  const DrawResult recorded = drawDocument(rec, doc, box, 96, 96);
  rec.end();
  const DrawResult direct = richedit::measureDocument(doc, box, 96, 96);
  EXPECT_EQ(recorded.lineStarts, direct.lineStarts);
  // Played on a 1200 dpi page (a recording scales itself to the device's
  // resolution), the text lands where it was drawn and no lower.
  QImage printer = page(1200, 200 / 96.0, 400 / 96.0);
  QPainter play(&printer);
  play.drawPicture(0, 0, picture);
  play.end();
  EXPECT_TRUE(inkInRows(printer, 0, qRound(recorded.bottom * 12.5)));
  EXPECT_FALSE(inkInRows(printer, qCeil(recorded.bottom * 12.5) + 1, printer.height()));
}

}  // namespace

// A block recorded for a printer, as every printed copy is, reaches the PDF file in the faces,
// colours and places its layout found, as the block drawn straight onto the printer does: the
// recording keeps the layout's glyphs rather than the text alone, and lines of one face and
// colour go as one piece of text. Plain text in the default face once printed in another face
// than it was laid out in (wider, past its line ends).
TEST(RichTextDrawing, ARecordedBlockPrintsInTheFacesAndAtThePlacesOfItsLayout) {
  QTextDocument rich, lined, coloured;
  richedit::readRtf(kBlock, &rich);
  richedit::readRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs36 Plain \\ul under\\ulnone  \\strike struck\\strike0  "
                    "\\ul\\strike both\\par}",
                    &lined);
  // Lines in one face that differ in colour only, from one line to the next and within one.
  richedit::readRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                    "\\f0\\fs36\\cf1 Red line\\par\\cf0 Black then \\cf2 blue\\cf0  and black\\par Black again\\par}",
                    &coloured);
  const std::unique_ptr<QTextDocument> plain = richedit::valueDocument(
      QStringLiteral("Ann Adams 17\r\nCompany 32\r\n229 Main Street\r\nDover, NY  10129"), richedit::PFA_LEFT);
  QTemporaryDir dir;
  const auto fonts = [](const QString& pdf) {
    QStringList names;
    const QStringList lines = QString::fromUtf8(testutil::run(QStringLiteral("pdffonts"), {pdf}).out).split('\n');
    for (const QString& line : lines.mid(2))
      if (!line.trimmed().isEmpty()) names << line.section(' ', 0, 0);
    names.sort();
    return names;
  };
  // The pages as pdftoppm draws them, in colour: the lines under and through the text show too.
  const auto pixels = [&](const QString& pdf) {
    testutil::run(QStringLiteral("pdftoppm"), {"-r", "100", "-singlefile", pdf, pdf});
    return QImage(pdf + QStringLiteral(".ppm"));
  };
  for (QTextDocument* doc : {&rich, &lined, &coloured, plain.get()}) {
    SCOPED_TRACE(doc->toPlainText().left(20).toStdString());
    const QSizeF inches(2.5, 3);
    const auto print = [&](const QString& pdf, bool recorded) {
      QPdfWriter writer(pdf);
      writer.setResolution(1200);
      QPainter p(&writer);
      const QRectF target(600, 600, inches.width() * 1200, inches.height() * 1200);
      if (!recorded) {
        drawDocument(p, *doc, target);
        return;
      }
      draw::Recording copy(QSize(qRound(inches.width() * 96), qRound(inches.height() * 96)), 96);
      {
        QPainter r(&copy);
        drawDocument(r, *doc, QRectF(QPointF(0, 0), inches * 96));
      }
      copy.play(p, target);
    };
    const QString direct = dir.filePath("direct.pdf"), played = dir.filePath("played.pdf");
    print(direct, false);
    print(played, true);
    EXPECT_EQ(fonts(played), fonts(direct));
    const auto a = testutil::pdfWords(direct), b = testutil::pdfWords(played);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    ASSERT_GE(a[0].words.size(), 4u);
    ASSERT_EQ(b[0].words.size(), a[0].words.size());
    for (size_t i = 0; i < a[0].words.size(); ++i) {
      const auto &x = a[0].words[i], &y = b[0].words[i];
      EXPECT_EQ(y.text, x.text);
      const double edges[4][2] = {{x.xMin, y.xMin}, {x.xMax, y.xMax}, {x.yMin, y.yMin}, {x.yMax, y.yMax}};
      for (const auto& e : edges) EXPECT_NEAR(e[1], e[0], 0.05) << x.text.toStdString();
    }
    const QImage expected = pixels(direct), got = pixels(played);
    ASSERT_EQ(got.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < got.height(); ++y)
      for (int x = 0; x < got.width(); ++x) {
        const QRgb g = got.pixel(x, y), e = expected.pixel(x, y);
        differing += std::max({std::abs(qRed(g) - qRed(e)), std::abs(qGreen(g) - qGreen(e)),
                               std::abs(qBlue(g) - qBlue(e))}) > 96;
      }
    EXPECT_LT(differing, 10);
  }
}

// In a print run a recorded block leaves out the clip at its last whole line (and a box width
// to either side) when none of its glyphs reaches it, and keeps it when one does: played, it
// shows what the block drawn straight onto the page shows, cut where that is cut.
TEST(RichTextDrawing, ARecordedBlockIsCutWhereItsDrawingIsAndOnlyThere) {
  const draw::PictureRun run;
  struct Case {
    const char* name;
    std::unique_ptr<QTextDocument> doc;
    QSizeF inches;  // of the box
    bool clipped;
  };
  auto rtf = [](const char* text) {
    auto doc = std::make_unique<QTextDocument>();
    richedit::readRtf(text, doc.get());
    return doc;
  };
  Case cases[] = {
      {"an address",
       richedit::valueDocument(QStringLiteral("Ann Adams 17\r\nCompany 32\r\n229 Main Street\r\nDover, NY  10129"),
                               richedit::PFA_LEFT),
       {2.5, 1}, false},
      {"a letter wider than its block", rtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs72 W\\par}"), {0.05, 1}, true},
      {"an italic face", rtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24\\i Slanted words\\par}"), {2.5, 1}, true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qreal dpi = 300;
    const QRectF box(0.25 * dpi, 0.25 * dpi, c.inches.width() * dpi, c.inches.height() * dpi);
    QImage direct = page(dpi, 3, 1.5);
    {
      QPainter p(&direct);
      drawDocument(p, *c.doc, box);
    }
    draw::Recording rec(QSize(3 * 96, qRound(1.5 * 96)), 96);
    {
      QPainter r(&rec);
      drawDocument(r, *c.doc, QRectF(box.topLeft() * 96 / dpi, box.size() * 96 / dpi));
    }
    int texts = 0;
    for (const auto& op : rec.operations()) {
      if (op.kind != draw::Recording::Kind::Text) continue;
      EXPECT_EQ(op.clipped, c.clipped);
      ++texts;
    }
    EXPECT_GT(texts, 0);
    QImage played = page(dpi, 3, 1.5);
    {
      QPainter p(&played);
      rec.play(p, QRectF(0, 0, played.width(), played.height()));
    }
    // The block's border is the painter's pixels: 3 of 300 per inch drawn directly, 3 of 96 in
    // the recording; the drawings are the same up to the nearer edge.
    const int edge = qRound(box.right()) + richedit::kBlockBorder;
    int differing = 0;
    for (int y = 0; y < played.height(); ++y)
      for (int x = 0; x < edge; ++x)
        differing += std::abs(qGray(played.pixel(x, y)) - qGray(direct.pixel(x, y))) > 96;
    EXPECT_LT(differing, 10);
    // Nothing is drawn outside the block: the wide letter is cut at its edge.
    EXPECT_LE(inkColumns(direct).second, edge);
    EXPECT_LE(inkColumns(played).second, qRound(box.right() + richedit::kBlockBorder * dpi / 96));
    if (c.clipped && c.inches.width() < 1) EXPECT_GE(inkColumns(direct).second, edge - 2);
  }
}

// A line that fits in its box is drawn whole, its last glyph's overhang past the block's edge
// too; only a line that does not (a letter wider than the box) is cut at that edge, the lines
// above and below it not. Drawn straight onto the page and recorded in a print run alike.
TEST(RichTextDrawing, OnlyALineWiderThanItsBlockIsCutAtTheBlocksEdge) {
  const draw::PictureRun run;
  const char* const cases[] = {
      "{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}\\pard\\qr\\i\\f0\\fs72 Staff\\par}",
      "{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}\\pard\\qr\\i\\f0\\fs72 Staff\\par\\i0\\fs288 W\\par}",
      "{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}\\pard\\qr\\f0\\fs288 W\\par\\i\\fs72 Staff\\par}",
  };
  const qreal dpi = 300;
  const QRectF box(0.25 * dpi, 0.25 * dpi, 1.2 * dpi, 3 * dpi);
  for (const char* rtf : cases) {
    SCOPED_TRACE(rtf);
    QTextDocument doc;
    richedit::readRtf(rtf, &doc);
    QImage direct = page(dpi, 3, 4);
    {
      QPainter p(&direct);
      EXPECT_EQ(drawDocument(p, doc, box).lines, doc.blockCount());
    }
    draw::Recording rec(QSize(3 * 96, 4 * 96), 96);
    {
      QPainter r(&rec);
      drawDocument(r, doc, QRectF(box.topLeft() * 96 / dpi, box.size() * 96 / dpi));
    }
    QImage played = page(dpi, 3, 4);
    {
      QPainter p(&played);
      rec.play(p, QRectF(0, 0, played.width(), played.height()));
    }
    // The block's edge: its border is 3 pixels of the painter's, 300 or 96 to the inch. The f's
    // curl reaches past it; the wide letter, uncut, would reach an inch past.
    for (const auto& [image, edge] : {std::pair{&direct, box.right() + richedit::kBlockBorder},
                                      std::pair{&played, box.right() + richedit::kBlockBorder * dpi / 96}}) {
      const int right = inkColumns(*image).second;
      EXPECT_GT(right, edge + 2);
      EXPECT_LT(right, edge + 0.1 * dpi);
    }
  }
}

// Lines break by the advances of their letters: a word whose letters fit is never broken nor
// moved down for the ink of its last letter reaching past the line (an italic's curl, a script
// face's swash), in a justified or right-to-left paragraph too; a word wider than its block still
// breaks where Qt's fit breaks it. On the screen and on paper alike, each line where its alignment
// puts it by its letters' advances: a line laid out wider to hold its word's curl moves back.
TEST(RichTextDrawing, AWordWhoseLettersFitIsNeverBrokenForItsOverhang) {
  struct Case {
    const char* face;
    int halfPoints;
    const char* align;
    QString text;
    qreal widthPx;   // of the block at 96 dpi; 0: a pixel wider than its text's advance
    int lines;       // 0: the words whole, one paragraph to a line
  };
  const QString hebrew = QStringLiteral("\\u1513?\\u1500?\\u1493?\\u1501?");
  const Case cases[] = {
      {"Times New Roman", 48, "", "Staff", 66, 0},
      {"Times New Roman", 48, "", "Staff", 68, 0},
      {"Liberation Serif", 96, "", "Jeff", 100, 0},
      {"Liberation Serif", 96, "\\qc", "Jeff", 104, 0},
      {"Liberation Serif", 72, "\\qc", "chief", 102, 0},
      {"Liberation Serif", 72, "\\qr", "chief", 102, 0},
      {"DejaVu Serif", 96, "\\qr", "leaf\\par gulf\\par Jeff", 140, 0},
      // Justified: a paragraph's one line is its last, which is not spread.
      {"Liberation Serif", 33, "\\qj", "Bluff", 50, 0},
      {"Liberation Serif", 72, "\\qj", "chief", 102, 0},
      {"DejaVu Serif", 48, "\\qj", "proof", 94, 0},
      {"Z003", 96, "\\qj", "wild", 114, 0},
      // Blocks a pixel wider than the words' advances: a word after another is not moved down.
      {"Liberation Serif", 48, "", "a Staff", 0, 0},
      {"Liberation Serif", 48, "\\qr", "of Staff off", 0, 0},
      {"DejaVu Serif", 60, "\\qc", "Cliff leaf", 0, 0},
      {"Z003", 72, "", "Stuff", 0, 0},
      {"Z003", 60, "\\qr", "Jeff of", 0, 0},
      {"DejaVu Sans", 64, "", "lady of", 0, 0},
      {"Liberation Serif", 48, "\\qj", "of Staff", 0, 0},
      // A paragraph running right to left (its first letters Hebrew) stands at the right.
      {"DejaVu Serif", 48, "", hebrew + " Staff", 0, 0},
      {"Liberation Serif", 48, "", "Staffordshire", 66, 2},  // wider than its block: broken
  };
  for (const Case& c : cases) {
    const QByteArray rtf = QByteArray("{\\rtf1{\\fonttbl{\\f0 ") + c.face + ";}}\\pard" + c.align + "\\i\\f0\\fs" +
                           QByteArray::number(c.halfPoints) + " " + c.text.toLatin1() + "\\par}";
    SCOPED_TRACE(rtf.constData());
    QTextDocument doc;
    richedit::readRtf(rtf, &doc);
    const QStringList paragraphs = doc.toPlainText().split(QChar('\n'));
    const bool rightToLeft = doc.begin().textDirection() == Qt::RightToLeft;
    const std::vector<qreal> advances = paragraphAdvances(rtf);
    // The text stands kBlockBorder inside each edge of the block.
    const qreal width = c.widthPx > 0 ? c.widthPx - 2 * richedit::kBlockBorder
                                      : *std::max_element(advances.begin(), advances.end()) + 1;
    const QRectF box(0, 0, width, 300);
    const DrawResult screen = richedit::measureDocument(doc, box, 96, 96);
    // Qt's own fit, which counts the last letter's ink.
    QTextDocument asQt;
    richedit::readRtf(rtf, &asQt);
    richedit::layOutAsDrawn(asQt);
    asQt.setTextWidth(richedit::layoutLength(width, 96));
    const DrawResult qt = richedit::wholeLines(asQt, 300, 96);
    if (c.lines == 0) {
      EXPECT_EQ(lineTexts(doc, screen), paragraphs);
      EXPECT_NE(lineTexts(asQt, qt), paragraphs) << "the case has an overhang Qt's fit counts";
    } else {
      EXPECT_EQ(screen.lineStarts, qt.lineStarts);
      EXPECT_GE(screen.lines, c.lines);
    }
    // Recorded as a print run records it, the lines stand where a drawing straight onto the page
    // puts them.
    QImage direct = page(96, 4, 4), played = page(96, 4, 4);
    {
      QPainter p(&direct);
      drawDocument(p, doc, box.translated(20, 20));
    }
    draw::Recording rec(QSize(4 * 96, 4 * 96), 96);
    {
      QPainter r(&rec);
      drawDocument(r, doc, box.translated(20, 20));
    }
    {
      QPainter p(&played);
      rec.play(p, QRectF(0, 0, played.width(), played.height()));
    }
    const auto [left, right] = inkColumns(direct);
    EXPECT_NEAR(inkColumns(played).first, left, 1);
    EXPECT_NEAR(inkColumns(played).second, right, 1);
    // On paper: the words whole, each on its own line, inside the block's height.
    const std::vector<testutil::PdfWord> printed = printedWords(doc, width, screen);
    if (c.lines != 0) continue;
    QStringList words;
    // The reader gives a ligature as one character.
    for (const testutil::PdfWord& w : printed) words << w.text.normalized(QString::NormalizationForm_KC);
    if (!rightToLeft) {
      EXPECT_EQ(words.join(' '), paragraphs.join(' '));
      if (words.join(' ') != paragraphs.join(' ')) continue;
    }
    // Each line's advance, as the reader measures its words, where its alignment puts it: the
    // block's left edge is an inch in, and its width is 0.75 of a point to the pixel. A paragraph
    // running right to left stands at the right; the reader gives its letters one by one.
    const Qt::Alignment align = doc.begin().blockFormat().alignment();
    const double share = rightToLeft || align & Qt::AlignRight ? 1 : align & Qt::AlignHCenter ? 0.5 : 0;
    size_t at = 0;
    for (size_t i = 0; i < advances.size(); ++i) {
      const size_t count = rightToLeft ? printed.size() : paragraphs[qsizetype(i)].split(' ', Qt::SkipEmptyParts).size();
      ASSERT_LE(at + count, printed.size());
      double start = 1e9, end = -1e9;
      for (size_t w = at; w < at + count; ++w) start = std::min(start, printed[w].xMin), end = std::max(end, printed[w].xMax);
      at += count;
      EXPECT_NEAR(start, 72 + share * (width - advances[i]) * 0.75, 1) << paragraphs[qsizetype(i)].toStdString();
      EXPECT_NEAR(end - start, advances[i] * 0.75, 1) << paragraphs[qsizetype(i)].toStdString();
    }
  }
}

// A justified paragraph's lines are fitted by their advances first and spread after: each line
// but the last reaches the block's right edge (its last word's curl a little past), the last one
// keeps its words' own spacing. Qt's fit by ink spread a lone "of" across each line instead.
TEST(RichTextDrawing, AJustifiedParagraphIsSpreadAfterItsWordsAreFitted) {
  const qreal advance =
      paragraphAdvances("{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}\\pard\\i\\f0\\fs48 of Staff\\par}").front();
  QTextDocument doc;
  richedit::readRtf("{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}\\pard\\qj\\i\\f0\\fs48 of Staff of Staff of Staff\\par}",
                    &doc);
  const qreal width = advance + 1;
  const DrawResult screen = richedit::measureDocument(doc, QRectF(0, 0, width, 300), 96, 96);
  EXPECT_EQ(lineTexts(doc, screen), QStringList({"of Staff", "of Staff", "of Staff"}));
  const std::vector<testutil::PdfWord> printed = printedWords(doc, width, screen);
  ASSERT_EQ(printed.size(), 6u);
  const double right = 72 + width * 0.75;
  for (size_t i = 0; i < 6; i += 2) {
    const testutil::PdfWord &of = printed[i], &staff = printed[i + 1];
    SCOPED_TRACE(i / 2);
    EXPECT_EQ(of.text, QStringLiteral("of"));
    EXPECT_NEAR(of.xMin, 72, 1);
    if (i < 4) {
      // Spread: at the edge, and past it by no more than the f's curl (a fifth of its size).
      EXPECT_GT(staff.xMax, right - 1);
      EXPECT_LT(staff.xMax, right + 0.2 * 24);
    } else {
      EXPECT_NEAR(staff.xMax - of.xMin, advance * 0.75, 1) << "the last line is not spread";
    }
  }
}

TEST(RichTextDrawing, ACopyMadeForOneDrawingDrawsTheSameLaidOutWhereItStands) {
  QTextDocument doc;
  richedit::readRtf(kBlock, &doc);
  for (const qreal dpi : {96.0, 300.0}) {
    const QRectF box(0.1 * dpi, 0.1 * dpi, 2.6 * dpi, 1.3 * dpi);  // the last paragraph is cut
    QImage copied = page(dpi, 3, 1.6);
    QPainter pc(&copied);
    const DrawResult a = drawDocument(pc, doc, box);
    pc.end();
    const std::unique_ptr<QTextDocument> scratch(doc.clone());
    QImage inPlace = page(dpi, 3, 1.6);
    QPainter ps(&inPlace);
    const DrawResult b = richedit::drawScratchDocument(ps, *scratch, box);
    ps.end();
    EXPECT_GT(a.lines, 2) << dpi;
    EXPECT_EQ(a.lines, b.lines) << dpi;
    EXPECT_EQ(a.endPosition, b.endPosition) << dpi;
    EXPECT_EQ(a.lineStarts, b.lineStarts) << dpi;
    EXPECT_EQ(a.bottom, b.bottom) << dpi;
    EXPECT_TRUE(copied == inPlace) << "the same pixels at " << dpi << " dpi";
    // The scratch copy is what was laid out; the user's document is as it was.
    EXPECT_EQ(scratch->documentMargin(), 0);
    EXPECT_NE(doc.documentMargin(), 0);
  }
}

// A block shows the start of its text: a paragraph of a megabyte draws in the time its box
// needs, and the lines drawn are those the whole text would give (they once took minutes).
TEST(RichTextDrawing, OneLongParagraphDrawsItsFirstLinesQuickly) {
  QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\f0\\fs20 ";
  while (rtf.size() < 1024 * 1024) rtf += "Words of a long paragraph, {\\b bold} and plain ";
  rtf += "\\par}";
  QTextDocument doc;
  richedit::readRtf(rtf, &doc);
  QTextDocument start;
  richedit::readRtf(rtf.left(4000) + "\\par}", &start);
  QImage img(200, 300, QImage::Format_RGB32);
  QPainter p(&img);
  const testutil::WorkDone work;
  const DrawResult whole = drawDocument(p, doc, QRectF(0, 0, 200, 300), 96, 96);
  EXPECT_LT(work.cpuMs(), 10000);
  const DrawResult few = drawDocument(p, start, QRectF(0, 0, 200, 300), 96, 96);
  EXPECT_GT(whole.lines, 5);
  EXPECT_EQ(whole.lines, few.lines);
  EXPECT_EQ(whole.lineStarts, few.lineStarts);
  EXPECT_EQ(whole.endPosition, few.endPosition);
}

// A document lays a long text out a thousand characters at a time: a block of some thousands
// of characters in a box tall enough for all of it shows every line, on the screen and on a
// printer (the lines past the first thousand characters were once left out).
TEST(RichTextDrawing, EveryLineOfALongBlockThatFitsIsShown) {
  QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs16 ");
  for (int p = 0; p < 6; ++p) {
    for (int i = 0; i < 110; ++i) rtf += QStringLiteral("w%1 ").arg(p * 110 + i, 3, 10, QLatin1Char('0'));
    rtf += QStringLiteral("\\par ");
  }
  rtf += QLatin1Char('}');
  const std::unique_ptr<QTextDocument> doc = richedit::valueDocument(rtf, richedit::PFA_LEFT);
  ASSERT_GT(doc->characterCount(), 3000);
  for (const qreal dpi : {96.0, 1200.0}) {
    const DrawResult r = richedit::measureDocument(*doc, QRectF(0, 0, 3 * dpi, 20 * dpi), dpi, dpi);
    EXPECT_EQ(r.endPosition, doc->characterCount() - 1) << dpi;
    EXPECT_GT(r.lines, 60) << dpi;
  }
}
