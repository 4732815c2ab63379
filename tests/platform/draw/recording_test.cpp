#include "draw/recording.h"

#include <QPrinter>
#include <optional>
#include <tuple>
#include <QSet>
#include <QTemporaryDir>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <map>
#include <gtest/gtest.h>

#include "draw/picturerun.h"
#include "support/pdfwords.h"

using namespace draw;

namespace {

QFont designFont() {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSize(12);
  return f;
}

// A PDF of one Letter page at 1200 dpi with the whole sheet printable.
struct Pdf {
  explicit Pdf(const QString& path) : printer(QPrinter::HighResolution) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
  }
  QPrinter printer;
};

}  // namespace

TEST(Recording, FrameCoversTheCanvasInHundredthsOfAMillimetre) {
  Recording r(QSize(192, 480), 96);
  EXPECT_EQ(r.frame(), QRect(0, 0, 5080, 12700));
  EXPECT_TRUE(r.isEmpty());
}

// Played into a 1200-dpi PDF at the canvas's physical size, text keeps the size and the
// place it has when drawn straight onto the page.
TEST(Recording, TextKeepsItsDesignSizeOnAHighResolutionDevice) {
  QTemporaryDir dir;
  const QString played = dir.filePath("played.pdf");
  const QString direct = dir.filePath("direct.pdf");

  Recording rec(QSize(192, 192), 96);  // 2 x 2 inches
  {
    QPainter p(&rec);
    p.setFont(designFont());
    p.drawText(QPointF(48, 96), QStringLiteral("Recorded"));  // 0.5 in, 1 in
  }
  ASSERT_EQ(rec.operations().size(), 1u);
  EXPECT_EQ(rec.operations()[0].kind, Recording::Kind::Text);
  EXPECT_DOUBLE_EQ(rec.operations()[0].pixelSize, 16.0);
  {
    Pdf pdf(played);
    QPainter p(&pdf.printer);
    const double dpi = pdf.printer.logicalDpiX();
    ASSERT_GE(dpi, 1200);
    rec.play(p, QRectF(Inches(1).pixels(dpi), Inches(1).pixels(dpi), Inches(2).pixels(dpi), Inches(2).pixels(dpi)));
  }
  {
    Pdf pdf(direct);
    QPainter p(&pdf.printer);
    const double dpi = pdf.printer.logicalDpiX();
    p.setFont(designFont());
    p.drawText(QPointF(Inches(1.5).pixels(dpi), Inches(2).pixels(dpi)), QStringLiteral("Recorded"));
  }
  const auto a = testutil::pdfWords(played);
  const auto b = testutil::pdfWords(direct);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  ASSERT_EQ(a[0].words.size(), 1u);
  ASSERT_EQ(b[0].words.size(), 1u);
  const auto& w = a[0].words[0];
  const auto& r = b[0].words[0];
  EXPECT_EQ(w.text, "Recorded");
  const double tolerance = 0.72;  // 0.01 inch in points
  EXPECT_NEAR(w.xMin, r.xMin, tolerance);
  EXPECT_NEAR(w.xMax, r.xMax, tolerance);
  EXPECT_NEAR(w.yMin, r.yMin, tolerance);
  EXPECT_NEAR(w.yMax, r.yMax, tolerance);
  EXPECT_NEAR(w.xMin, 1.5 * 72, tolerance);
}

// Stretched into a rectangle twice the canvas, the text doubles too.
TEST(Recording, TextScalesWithTheRectangle) {
  QTemporaryDir dir;
  const QString path = dir.filePath("double.pdf");
  Recording rec(QSize(192, 96), 96);
  {
    QPainter p(&rec);
    p.setFont(designFont());
    p.drawText(QPointF(0, 48), QStringLiteral("Twice"));
  }
  double width1 = 0, width2 = 0;
  for (double scale : {1.0, 2.0}) {
    {
      Pdf pdf(path);
      QPainter p(&pdf.printer);
      const double dpi = pdf.printer.logicalDpiX();
      rec.play(p, QRectF(0, 0, Inches(2 * scale).pixels(dpi), Inches(1 * scale).pixels(dpi)));
    }
    const auto pages = testutil::pdfWords(path);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].words.size(), 1u);
    (scale == 1.0 ? width1 : width2) = pages[0].words[0].xMax - pages[0].words[0].xMin;
  }
  EXPECT_NEAR(width2, 2 * width1, 0.72);
}

// Pictures of one layer combine as on the screen: a picture ANDed over another lets it
// show through its white parts. What the pictures do not cover is left as it was.
TEST(Recording, PicturesCombineByTheirRasterOperation) {
  QImage under(10, 10, QImage::Format_RGB32);
  under.fill(QColor(0, 0, 255));
  QImage over(10, 10, QImage::Format_RGB32);
  over.fill(Qt::white);
  for (int y = 0; y < 10; ++y)
    for (int x = 5; x < 10; ++x) over.setPixelColor(x, y, QColor(255, 0, 0));

  Recording rec(QSize(40, 20), 96);
  {
    QPainter p(&rec);
    p.drawImage(QRectF(0, 0, 20, 20), under);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(QRectF(0, 0, 20, 20), over);
  }
  ASSERT_EQ(rec.operations().size(), 2u);
  EXPECT_EQ(rec.operations()[1].mode, QPainter::RasterOp_SourceAndDestination);

  QImage target(80, 40, QImage::Format_RGB32);
  target.fill(QColor(0, 255, 0));
  {
    QPainter p(&target);
    rec.play(p, QRectF(0, 0, 80, 40));
  }
  // White over blue leaves blue; red AND blue is black.
  EXPECT_EQ(target.pixelColor(10, 20), QColor(0, 0, 255));
  EXPECT_EQ(target.pixelColor(30, 20), QColor(0, 0, 0));
  // The right half of the canvas holds no picture: the green below stays.
  EXPECT_EQ(target.pixelColor(60, 20), QColor(0, 255, 0));
}

TEST(Recording, ShapesAndTurnedTextKeepTheirTransformation) {
  Recording rec(QSize(100, 100), 96);
  {
    QPainter p(&rec);
    p.fillRect(QRectF(10, 10, 20, 30), QColor(200, 0, 0));
    p.translate(50, 50);
    p.rotate(90);
    p.setFont(designFont());
    p.drawText(QPointF(0, 0), QStringLiteral("Turned"));
  }
  ASSERT_EQ(rec.operations().size(), 2u);
  EXPECT_EQ(rec.operations()[0].kind, Recording::Kind::Shape);
  EXPECT_EQ(rec.operations()[1].transform.map(QPointF(10, 0)), QPointF(50, 60));

  QImage target(200, 200, QImage::Format_RGB32);
  target.fill(Qt::white);
  {
    QPainter p(&target);
    rec.play(p, QRectF(0, 0, 200, 200));
  }
  EXPECT_EQ(target.pixelColor(40, 40), QColor(200, 0, 0));
  EXPECT_EQ(target.pixelColor(70, 40), QColor(Qt::white));
}

// Plain text a recording takes straight from its caller must be what the painter's own
// drawText would have handed it, and plays the same; other text is left to the painter.
TEST(Recording, PlainTextTakenDirectlyIsWhatThePainterHandsOver) {
  struct Case {
    const char* name;
    QString text;
    bool underline;
    bool rightToLeft;
    bool taken;
  } cases[] = {{"number", "No. 000123", false, false, true},
               {"word", "Raffle", false, false, true},
               {"underlined", "Raffle", true, false, false},
               {"accented", QStringLiteral("Caf\u00e9"), false, false, false},
               {"tab", "a\tb", false, false, false},
               {"right to left", "Raffle", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recording drawn(QSize(200, 200), 96), taken(QSize(200, 200), 96);
    bool took = false;
    for (Recording* rec : {&drawn, &taken}) {
      QPainter p(rec);
      p.translate(100, 40);
      p.rotate(-90);
      QFont f = designFont();
      f.setUnderline(c.underline);
      p.setFont(f);
      p.setPen(QColor(0, 0, 160));
      if (c.rightToLeft) p.setLayoutDirection(Qt::RightToLeft);
      if (rec == &drawn)
        p.drawText(QPointF(3, 12), c.text);
      else
        took = taken.recordText(p, QPointF(3, 12), c.text);
    }
    EXPECT_EQ(took, c.taken);
    if (!c.taken) {
      EXPECT_TRUE(taken.isEmpty());
      continue;
    }
    ASSERT_EQ(drawn.operations().size(), 1u);
    ASSERT_EQ(taken.operations().size(), 1u);
    const Recording::Operation &a = drawn.operations()[0], &b = taken.operations()[0];
    EXPECT_EQ(b.kind, Recording::Kind::Text);
    EXPECT_EQ(b.origin, a.origin);
    EXPECT_EQ(b.text, a.text);
    EXPECT_EQ(b.font, a.font);
    EXPECT_EQ(b.pixelSize, a.pixelSize);
    EXPECT_EQ(b.pen, a.pen);
    EXPECT_EQ(b.transform, a.transform);
    QImage shown[2];
    for (int i = 0; i < 2; ++i) {
      shown[i] = QImage(400, 400, QImage::Format_RGB32);
      shown[i].fill(Qt::white);
      QPainter p(&shown[i]);
      (i == 0 ? drawn : taken).play(p, QRectF(0, 0, 400, 400));
    }
    EXPECT_EQ(shown[0], shown[1]);
    bool inked = false;
    for (int y = 0; y < 400 && !inked; ++y)
      for (int x = 0; x < 400 && !inked; ++x) inked = shown[1].pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(inked);
  }
}

// In a print run a text played again goes down as its glyphs, shaped once: every copy must
// come out as the first copy, drawn as text, did, on a PDF and on an image alike.
TEST(Recording, TextPlayedAgainInARunLooksAsTheFirstCopy) {
  struct Case {
    const char* name;
    QString family;
    QString text;
    bool bold, italic, turned, taken;
  } cases[] = {{"word", "Liberation Sans", "Raffle", false, false, false, true},
               {"number, bold and turned", "Liberation Sans", "No. 000123", true, false, true, true},
               {"blanks at both ends", "Liberation Serif", "  two words  ", false, true, false, true},
               {"accented, drawn through the painter", "DejaVu Sans", QStringLiteral("Caf\u00e9 cr\u00e8me"),
                false, false, false, false},
               {"right to left, drawn through the painter", "DejaVu Sans",
                QStringLiteral("\u05e9\u05dc\u05d5\u05dd"), false, false, false, false}};
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recording rec(QSize(200, 100), 96);
    {
      QPainter p(&rec);
      QFont f(c.family);
      f.setPixelSize(15);
      f.setBold(c.bold);
      f.setItalic(c.italic);
      p.setFont(f);
      p.setPen(QColor(0, 0, 160));
      if (c.turned) {
        p.translate(150, 90);
        p.rotate(-90);
      }
      if (!c.taken || !rec.recordText(p, QPointF(7, 20), c.text)) p.drawText(QPointF(7, 20), c.text);
    }
    ASSERT_FALSE(rec.isEmpty());
    const auto playThrice = [&](QPainter& p, double w, double h) {
      for (int copy = 0; copy < 3; ++copy) rec.play(p, QRectF(0, copy * h, w, h));
    };
    std::vector<testutil::PdfPage> pages[2];
    QImage shown[2];
    for (int inRun = 0; inRun < 2; ++inRun) {
      std::optional<PictureRun> run;
      if (inRun) run.emplace();
      const QString path = dir.filePath(QStringLiteral("%1-%2.pdf").arg(c.name).arg(inRun));
      {
        Pdf pdf(path);
        QPainter p(&pdf.printer);
        playThrice(p, 2400, 1200);
      }
      pages[inRun] = testutil::pdfWords(path);
      shown[inRun] = QImage(400, 600, QImage::Format_RGB32);
      shown[inRun].fill(Qt::white);
      QPainter p(&shown[inRun]);
      playThrice(p, 400, 200);
    }
    ASSERT_EQ(pages[0].size(), 1u);
    ASSERT_EQ(pages[1].size(), 1u);
    ASSERT_FALSE(pages[0][0].words.empty());
    ASSERT_EQ(pages[1][0].words.size(), pages[0][0].words.size());
    for (size_t i = 0; i < pages[0][0].words.size(); ++i) {
      const testutil::PdfWord &a = pages[0][0].words[i], &b = pages[1][0].words[i];
      EXPECT_EQ(b.text, a.text);
      EXPECT_EQ(std::make_tuple(b.xMin, b.yMin, b.xMax, b.yMax), std::make_tuple(a.xMin, a.yMin, a.xMax, a.yMax))
          << "word " << i;
    }
    EXPECT_EQ(shown[1], shown[0]);
  }
}

// A composited layer on a 1200-dpi PDF is as fine as its finest picture, never coarser
// than 300 dpi: a 100-dpi picture gives a 300-dpi layer, a 600-dpi one a 600-dpi layer.
TEST(Recording, CompositedLayerTakesItsPicturesResolution) {
  QTemporaryDir dir;
  for (const auto& [pixels, expected] : std::vector<std::pair<int, int>>{{100, 300}, {600, 600}, {2400, 1200}}) {
    QImage picture(pixels, pixels, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 255));
    Recording rec(QSize(96, 96), 96);  // one inch
    {
      QPainter p(&rec);
      p.drawImage(QRectF(0, 0, 96, 96), picture);
      p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
      p.drawImage(QRectF(0, 0, 96, 96), picture);
    }
    const QString path = dir.filePath(QStringLiteral("layer%1.pdf").arg(pixels));
    {
      Pdf pdf(path);
      QPainter p(&pdf.printer);
      const double dpi = pdf.printer.logicalDpiX();
      rec.play(p, QRectF(dpi, dpi, Inches(1).pixels(dpi), Inches(1).pixels(dpi)));
    }
    const auto r = testutil::run("pdfimages", {"-list", path});
    ASSERT_EQ(r.exitCode, 0);
    // The listing's first image row: page, num, type, width, height, ...
    const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    const QStringList cols = lines[2].simplified().split(' ');
    EXPECT_EQ(cols.value(2), "image") << pixels;
    EXPECT_EQ(cols.value(3).toInt(), expected) << pixels;
  }
}

// Rich text drawn by a text document lands in the recording as text runs with their own
// fonts, clipped to the block.
TEST(Recording, RichTextRunsKeepTheirFontsAndClip) {
  QTextDocument doc;
  doc.setDefaultFont(designFont());
  doc.setHtml(QStringLiteral("<p>Plain <b>Bold</b> <span style=\"font-size:24pt\">Large</span></p>"));
  doc.setTextWidth(180);
  Recording rec(QSize(192, 96), 96);
  {
    QPainter p(&rec);
    p.translate(6, 4);
    doc.drawContents(&p, QRectF(0, 0, 180, 80));
  }
  std::map<QString, const Recording::Operation*> runs;
  for (const auto& op : rec.operations())
    if (op.kind == Recording::Kind::Text) runs[op.text.trimmed()] = &op;
  ASSERT_TRUE(runs.count("Plain"));
  ASSERT_TRUE(runs.count("Bold"));
  ASSERT_TRUE(runs.count("Large"));
  EXPECT_DOUBLE_EQ(runs["Plain"]->pixelSize, 16.0);
  EXPECT_TRUE(runs["Bold"]->font.bold());
  EXPECT_DOUBLE_EQ(runs["Large"]->pixelSize, 32.0);
  EXPECT_TRUE(runs["Plain"]->clipped);
  EXPECT_EQ(runs["Plain"]->transform.map(QPointF(0, 0)), QPointF(6, 4));

  QTemporaryDir dir;
  const QString path = dir.filePath("rich.pdf");
  {
    Pdf pdf(path);
    QPainter p(&pdf.printer);
    const double dpi = pdf.printer.logicalDpiX();
    rec.play(p, QRectF(0, 0, Inches(2).pixels(dpi), Inches(1).pixels(dpi)));
  }
  const auto pages = testutil::pdfWords(path);
  ASSERT_EQ(pages.size(), 1u);
  QStringList words;
  double plainHeight = 0, largeHeight = 0;
  for (const auto& w : pages[0].words) {
    words << w.text;
    if (w.text == "Plain") plainHeight = w.yMax - w.yMin;
    if (w.text == "Large") largeHeight = w.yMax - w.yMin;
  }
  words.sort();
  EXPECT_EQ(words, QStringList({"Bold", "Large", "Plain"}));
  EXPECT_NEAR(largeHeight, 2 * plainHeight, 0.72);
}

// A document laid out for another resolution (twips, as rich-text blocks are) and drawn
// scaled down to canvas pixels records its runs at their size in the document's units, so
// that the text plays back at its design size and not 15 times smaller.
TEST(Recording, TextLaidOutForAnotherResolutionKeepsItsSize) {
  QImage twips(1, 1, QImage::Format_RGB32);
  twips.setDotsPerMeterX(qRound(1440 / 0.0254));
  twips.setDotsPerMeterY(qRound(1440 / 0.0254));
  QTextDocument doc;
  doc.setDefaultFont(designFont());
  doc.documentLayout()->setPaintDevice(&twips);
  doc.setPlainText(QStringLiteral("Twips"));
  doc.setTextWidth(180 * 15);
  Recording rec(QSize(192, 96), 96);
  {
    QPainter p(&rec);
    p.scale(96.0 / 1440, 96.0 / 1440);
    doc.drawContents(&p);
  }
  const Recording::Operation* run = nullptr;
  for (const auto& op : rec.operations())
    if (op.kind == Recording::Kind::Text && op.text.trimmed() == "Twips") run = &op;
  ASSERT_NE(run, nullptr);
  EXPECT_NEAR(run->pixelSize * run->transform.m22(), 16.0, 0.01);
}

// A picture reaches a PDF with every pixel as it was (Qt's PDF engine would store it as
// JPEG), and it is smoothed there only when it was smoothed on the screen. A layer that
// has to be composited is stored without loss as well.
TEST(Recording, PicturesReachThePdfWithoutLossAndSmoothedOnlyAsOnTheScreen) {
  QTemporaryDir dir;
  // A hard picture for a lossy coder: every pixel a colour of its own.
  QImage noise(37, 23, QImage::Format_RGB32);
  quint32 seed = 12345;
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) {
      seed = seed * 1103515245u + 12345u;
      noise.setPixel(x, y, 0xFF000000u | (seed >> 8));
    }
  struct Case {
    const char* name;
    QPainter::CompositionMode mode;
    bool smooth;
    bool layer;  // combined with what lies below
  };
  const Case cases[] = {
      {"smoothed picture", QPainter::CompositionMode_SourceOver, true, false},
      {"nearest-pixel copy", QPainter::CompositionMode_Source, false, false},
      {"combined layer", QPainter::RasterOp_SourceAndDestination, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recording rec(QSize(96, 96), 96);
    {
      QPainter p(&rec);
      p.setRenderHint(QPainter::SmoothPixmapTransform, c.smooth);
      p.setCompositionMode(c.mode);
      p.drawImage(QRectF(10, 10, 74, 46), noise);
    }
    const QString path = dir.filePath(QStringLiteral("%1.pdf").arg(c.name).replace(' ', '-'));
    {
      Pdf pdf(path);
      pdf.printer.setResolution(300);
      QPainter p(&pdf.printer);
      rec.play(p, QRectF(0, 0, 300, 300));
    }
    const auto list = testutil::run("pdfimages", {"-list", path});
    ASSERT_EQ(list.exitCode, 0);
    const QStringList lines = QString::fromUtf8(list.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    // page num type width height color comp bpc enc ...
    const QStringList cols = lines[2].simplified().split(' ');
    EXPECT_NE(cols.value(8), "jpeg");
    const QString prefix = dir.filePath(QStringLiteral("img-%1").arg(&c - cases));
    const auto extracted = testutil::run("pdfimages", {"-png", path, prefix});
    ASSERT_EQ(extracted.exitCode, 0);
    const QImage back(prefix + "-000.png");
    ASSERT_FALSE(back.isNull());
    if (!c.layer) {
      ASSERT_EQ(back.size(), noise.size());
      int differing = 0;
      for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) differing += back.pixel(x, y) != noise.pixel(x, y);
      EXPECT_EQ(differing, 0);
      continue;
    }
    // The layer holds device pixels: the picture enlarged more than three times, each
    // pixel the picture's nearest one (AND over white paper keeps it), none blended.
    EXPECT_GT(back.width(), 3 * noise.width());
    QSet<QRgb> own;
    for (int y = 0; y < noise.height(); ++y)
      for (int x = 0; x < noise.width(); ++x) own.insert(noise.pixel(x, y));
    int blended = 0;
    for (int y = 0; y < back.height(); ++y)
      for (int x = 0; x < back.width(); ++x) blended += !own.contains(back.pixel(x, y)) && back.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(blended, 0);
  }
}
