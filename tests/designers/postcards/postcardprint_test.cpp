// Printing post cards through "Print PostCards" to PDF: where the cards land on the sheet,
// how many a sheet holds, which layouts take the plain road, and that neither the canvas
// guides nor the closing up of address fields touch what the user designed.

#include <QFile>
#include <QTextEdit>
#include <QImage>
#include <algorithm>
#include <map>

#include "postcardshell.h"

#include "designers/common/mailmerge.h"
#include "support/pdfwords.h"
#include "support/testutil.h"

using namespace designers;
using layouts::Descriptor;

namespace {

const QString kHello = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Hello\\par}");

class PostcardPrint : public PostcardShell {
 protected:
  // Slot 1 holds a rich-text block with `text` (plain or RTF), 300 x 100 at (20, 100); the
  // layout counts as unchanged, so a test sees whether printing changes it.
  void putBlock(const QString& text, char kind72 = 'C') {
    Descriptor block = Descriptor::newTextBlock(0, 0);
    block.setGeometry(20, 100, 300, 100);
    block.set(72, kind72);
    d->DOC.ALAYOUT[1].descriptor = block;
    d->DOC.ALAYOUT[1].text = text;
    d->RELOAD_();
    d->FORMVIEW();
    d->DOC.LCHANGE = false;
  }
  // The page rendered at `dpi` in grey, cropped to (x, y, w, h) device pixels.
  QImage raster(const QString& pdf, int dpi, QRect crop = {}) {
    const QString prefix = dir.filePath("page");
    QStringList args{"-r", QString::number(dpi), "-gray", "-singlefile", "-f", "1", "-l", "1"};
    if (crop.isValid())
      args << "-x" << QString::number(crop.x()) << "-y" << QString::number(crop.y()) << "-W"
           << QString::number(crop.width()) << "-H" << QString::number(crop.height());
    args << pdf << prefix;
    const auto r = testutil::run("pdftoppm", args);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QImage(prefix + ".pgm");
  }

  POSTCARDS* d = nullptr;
};

// The box of the pixels darker than mid-grey: left, top, right and bottom, exclusive.
QRect darkBox(const QImage& image) {
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

TEST_F(PostcardPrint, AWholeCardPictureLandsOnItsSlotAtSixHundredDpi) {
  // PO01: a 5.5 x 4.25 inch card at (0.5, 5.75), adjusted 3/32 inch right and 1/16 down.
  d = open("PO01");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->NENDX(), 550);
  ASSERT_EQ(d->NTOPY(), 425);
  // A red picture over the whole canvas; it draws inside its one-pixel border.
  QImage red(20, 20, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(dir.filePath("red.bmp"), "BMP"));
  Descriptor picture = Descriptor::newImage(0, 0);
  picture.setGeometry(0, 0, 550, 425);
  picture.set(73, 'S');
  d->DOC.ALAYOUT[1].descriptor = picture;
  d->DOC.ALAYOUT[1].text = dir.filePath("red.bmp");
  d->RELOAD_();

  const QString pdf = dir.filePath("card.pdf");
  answerPrint(pdf, "1", 600);
  ASSERT_TRUE(d->perform("PRINTIT"));
  EXPECT_EQ(printTitle, "Print PostCards");
  EXPECT_EQ(proposed, "2");  // one sheet's worth
  EXPECT_EQ(d->NMODE, Designer::PreviewMode);
  const auto pages = testutil::pdfWords(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].width, 612, 0.5);
  EXPECT_NEAR(pages[0].height, 792, 0.5);

  // The first card's slot, above the second card's (which starts at 3337): the card stands
  // at its form position on the paper.
  const QRect crop(250, 450, 3600, 2850);
  const QRect box = darkBox(raster(pdf, 600, crop)).translated(crop.topLeft());
  ASSERT_TRUE(box.isValid());
  // One canvas pixel is 6 device pixels: the slot lies one of them outside the picture.
  const int left = box.left() - 6, top = box.top() - 6;
  const int right = box.right() + 1 + 6, bottom = box.bottom() + 1 + 6;
  EXPECT_NEAR(left, 356, 1);
  EXPECT_NEAR(top, 637, 1);
  EXPECT_NEAR(right, 3656, 1);
  EXPECT_NEAR(bottom, 3187, 1);
}

TEST_F(PostcardPrint, WholeSheetsAreFilledAndAFormOutsideOneToTenPrintsOneCardASheet) {
  struct Case {
    const char* form;
    const char* quantity;
    const char* proposed;
    size_t pages, perPage;
  } cases[] = {{"PO01", "3", "2", 2, 2}, {"PO03", "1", "1", 1, 1}, {"PO03", "2", "1", 2, 1},
               {"PO04", "1", "1", 1, 1}};
  int run = 0;
  for (const Case& c : cases) {
    d = open(c.form);
    ASSERT_NE(d, nullptr) << c.form;
    putBlock(kHello);
    const QString pdf = dir.filePath(QStringLiteral("run%1.pdf").arg(++run));
    answerPrint(pdf, c.quantity);
    d->perform("PRINTIT");
    EXPECT_EQ(proposed, c.proposed) << c.form;
    const auto pages = testutil::pdfWords(pdf);
    ASSERT_EQ(pages.size(), c.pages) << c.form << " x " << c.quantity;
    for (const auto& page : pages) EXPECT_EQ(page.words.size(), c.perPage) << c.form;
    if (std::string(c.form) == "PO03") {
      // The first position, (1, 1) inch, less a quarter inch: the block 20 pixels in.
      const auto& w = pages[0].words[0];
      EXPECT_GT(w.xMin, 0.75 * 72);
      EXPECT_LT(w.xMax, (0.75 + 6.25) * 72);
      EXPECT_GT(w.yMin, pages[0].height - (0.75 + 4) * 72);
    }
    closeAndSettle(d);
  }

  // None: the dialog refuses and nothing prints.
  d = open("PO01");
  ASSERT_NE(d, nullptr);
  putBlock(kHello);
  const QString none = dir.filePath("none.pdf");
  const size_t asked = asker.asked.size();
  answerPrint(none, "0");
  d->perform("PRINTIT");
  EXPECT_FALSE(QFile::exists(none));
  bool refused = false;
  for (size_t i = asked; i < asker.asked.size(); ++i) refused = refused || asker.asked[i].kind == "message";
  EXPECT_TRUE(refused);
}

TEST_F(PostcardPrint, OnlyALayoutWithoutCapitalTokensInItsTextFieldsPrintsPlainly) {
  d = open("PO01");
  ASSERT_NE(d, nullptr);
  struct Case {
    const char* what;
    char kind;
    const char* text;
    bool plain;
  } cases[] = {{"a token in a rotatable text", 'D', "<|LASTNAME|>", true},
               {"a token in small letters", 'R', "Dear <|lastname|>", true},
               {"an address field without tokens", 'M', "Ann Lee", true},
               {"a token in a text field", 'R', "Dear <|LASTNAME|>", false},
               {"an address field", 'M', "<|FIRSTNAME|>", false}};
  int run = 0;
  for (const Case& c : cases) {
    for (int n = 1; n <= layouts::LayoutSlots::Count; ++n) d->DOC.ALAYOUT[n].clear();
    if (c.kind == 'D') {
      d->DOC.ALAYOUT[1].descriptor = Descriptor::newRotText(20, 20, layouts::Turn::Right);
      d->DOC.ALAYOUT[1].text = QString::fromLatin1(c.text);
      d->RELOAD_();
    } else {
      putBlock(QString::fromLatin1(c.text), c.kind == 'M' ? 'M' : 'C');
    }
    const QString pdf = dir.filePath(QStringLiteral("road%1.pdf").arg(++run));
    printTitle.clear();
    const size_t before = asker.asked.size();
    if (c.plain) answerPrint(pdf, "1");
    d->perform("PRINTIT");
    EXPECT_EQ(printTitle == "Print PostCards", c.plain) << c.what;
    EXPECT_EQ(QFile::exists(pdf), c.plain) << c.what;
    // A merge layout is never offered the plain print dialog: its merge run asks for the
    // address file, and nothing else is asked once that is declined.
    if (!c.plain) {
      ASSERT_EQ(asker.asked.size(), before + 1) << c.what;
      EXPECT_EQ(asker.asked.back().kind, "dialog") << c.what;
      EXPECT_EQ(asker.asked.back().caption, "Select address file") << c.what;
    }
  }
}

TEST_F(PostcardPrint, NoGuideReachesThePrintedCard) {
  for (const char* form : {"PO02", "PO03"}) {
    d = open(form);
    ASSERT_NE(d, nullptr);
    d->FORMVIEW();
    // On the screen the band and (on PO02) the line are there.
    const QImage screen = d->canvasWidget()->grab().toImage();
    EXPECT_EQ(screen.pixelColor(3, d->NTOPY() / 2), QColor(242, 242, 242)) << form;
    const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(form));
    answerPrint(pdf, "1");
    d->perform("PRINTIT");
    ASSERT_TRUE(QFile::exists(pdf)) << form;
    const QImage page = raster(pdf, 50);
    ASSERT_FALSE(page.isNull());
    int marked = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) marked += qGray(page.pixel(x, y)) != 255;
    EXPECT_EQ(marked, 0) << form;
    closeUnsaved(d);
  }
}

TEST_F(PostcardPrint, AnAddressFieldPrintsClosedUpWhileTheDesignKeepsItsLines) {
  d = open("PO01");
  ASSERT_NE(d, nullptr);
  const QString text = QStringLiteral("Ann Lee\n\nMain Street\n \nBoston");
  putBlock(text, 'M');
  const QString pdf = dir.filePath("address.pdf");
  answerPrint(pdf, "1");
  d->perform("PRINTIT");
  const auto pages = testutil::pdfWords(pdf);
  ASSERT_EQ(pages.size(), 1u);
  // The first card (the upper one): three lines, one under the other.
  std::map<QString, double> top;
  for (const auto& w : pages[0].words) {
    if (w.yMin < pages[0].height / 2) top[w.text] = w.yMin;
  }
  ASSERT_EQ(top.size(), 5u);
  const double step = top["Main"] - top["Ann"];
  EXPECT_GT(step, 5);
  EXPECT_NEAR(top["Boston"] - top["Main"], step, 0.5);
  EXPECT_NEAR(top["Lee"], top["Ann"], 0.5);

  // The design, on the canvas and as saved, still holds every line; nothing counts as changed.
  auto* block = qobject_cast<QTextEdit*>(d->slotControl(1));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->toPlainText(), text);
  EXPECT_FALSE(d->DOC.LCHANGE);
}
