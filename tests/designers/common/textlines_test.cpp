// A text block shows in Text Mode the very lines that Preview Mode shows and the paper holds:
// typed into a new block of several kinds and sizes, the lines whose ink the block shows are
// the lines pdftotext reads from the printed copy, and the preview's last line of ink stands
// where Text Mode's does. A word wider than its block breaks inside it, in Text Mode as on paper.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "canvas/multirich.h"
#include "designers/common/designer.h"
#include "draw/recording.h"
#include "everykindshell.h"
#include "layouts/descriptor.h"
#include "print/printingdevice.h"
#include "richtext/valuedocument.h"
#include "support/pdfwords.h"
#include "support/qstringprint.h"
#include "support/testutil.h"

using namespace designers;
using layouts::Descriptor;

namespace {

struct Case {
  const char* foid;
  const char* designer;
  QSize size;        // empty: the block "Add text field" makes
  const char* text;  // typed; "\n" is the Enter key
  // Chosen for the whole text once typed: a face and size from the tool bar's boxes and an
  // alignment command; none keeps the block's own.
  const char* face = nullptr;
  int points = 0;
  const char* align = nullptr;
};

// A word wider than its block, a long e-mail address and a long street on a label: each breaks
// inside where it no longer fits, in a sans, a serif and a mono face, to the left, centred and
// to the right.
const char kMail[] = "Write to bartholomew.wollstonecraft@example-mailhost.org today";
const char kStreet[] = "Ann Example\nBahnhofstrassenunterführungsweg 12\nDover";

const Case kCases[] = {
    // The default block: three short lines, of which only two fit.
    {"BK01", "BOOKMARKS", {}, "MKA\nUNDL\nCafé"},
    {"BK01", "BOOKMARKS", {80, 120}, "A bookmark for the reading club of the town library"},
    // A line whose words fit the printed width closely: on the screen a word must not move
    // down onto a line the paper leaves out.
    {"BI01", "BINGO", {50, 50}, "Bingo\nNight X Y"},
    {"BI01", "BINGO", {56, 50}, "Bingo\nNight X Y"},
    {"BI01", "BINGO", {64, 50}, "Bingo\nNight X Y"},
    {"BI01", "BINGO", {72, 64}, "Bingo\nNight\nX Y Z W V"},
    {"HA01", "HANGERS", {}, "Please do not disturb"},
    {"HA01", "HANGERS", {130, 41}, "Please do not disturb, we are sleeping late"},
    {"PO01", "POSTCARDS", {100, 70}, "Greetings from the lake, where the sun shines all day"},
    {"BK01", "BOOKMARKS", {}, "Congratulations Ann"},
    {"BK01", "BOOKMARKS", {}, "Congratulations Ann", "Times New Roman", 10, "TEXTCENTER"},
    {"BK01", "BOOKMARKS", {}, "Congratulations Ann", "Courier New", 10, "TEXTRIGHT"},
    {"BK01", "BOOKMARKS", {140, 80}, kMail, "Times New Roman", 12, "TEXTCENTER"},
    {"BK01", "BOOKMARKS", {140, 80}, kMail, "Courier New", 10, "TEXTRIGHT"},
    {"LA01", "LABELS", {300, 100}, kStreet, "Courier New", 14, "TEXTRIGHT"},
    {"LA01", "LABELS", {300, 100}, kStreet, "Times New Roman", 18, "TEXTCENTER"},
};

// Whether `x` lies off the caret of `block` (in `block`'s own pixels), which blinks.
bool offCaret(canvas::MULTIRICH* block, int x) {
  const QRect caret = block->viewportCursorRect().translated(block->viewport()->pos());
  return x < caret.left() - 1 || x > caret.right() + 1;
}

// The lines `block` shows: those of its layout with ink inside its frame, as their text.
QStringList shownLines(canvas::MULTIRICH* block) {
  const QImage shot = block->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect inside = block->viewport()->geometry();
  QStringList out;
  for (QTextBlock b = block->document()->begin(); b.isValid(); b = b.next()) {
    const QTextLayout* tl = b.layout();
    for (int i = 0; tl && i < tl->lineCount(); ++i) {
      const QTextLine line = tl->lineAt(i);
      QTextCursor at(block->document());
      at.setPosition(b.position() + line.textStart());
      const QRect caret = block->viewportCursorRect(at);
      const QRect band =
          QRect(inside.left(), block->viewport()->mapTo(block, caret.topLeft()).y(), inside.width(), caret.height())
              .intersected(inside);
      bool ink = false;
      for (int y = band.top(); y <= band.bottom() && !ink; ++y)
        for (int x = band.left(); x <= band.right() && !ink; ++x)
          ink = qGray(shot.pixel(x, y)) < 100 && offCaret(block, x);
      if (ink) out << b.text().mid(line.textStart(), line.textLength()).trimmed();
    }
  }
  return out;
}

// The lowest row of `picture` within `box` that holds dark ink off the columns `skip` passes
// over; -1 when none does.
int lowestInk(const QImage& picture, const QRect& box, const std::function<bool(int)>& skip) {
  for (int y = box.bottom(); y >= box.top(); --y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (qGray(picture.pixel(x, y)) < 100 && !skip(x)) return y;
  return -1;
}

// The lines of words pdftotext finds inside `box` (points) on the first page.
QStringList printedLines(const QString& pdf, const QRectF& box) {
  const auto pages = testutil::pdfWords(pdf);
  if (pages.empty()) return {};
  std::vector<testutil::PdfWord> words;
  for (const auto& w : pages[0].words)
    if (w.xMin >= box.left() && w.xMax <= box.right() && w.yMin >= box.top() && w.yMax <= box.bottom())
      words.push_back(w);
  std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
    return std::abs(a.yMin - b.yMin) > 2 ? a.yMin < b.yMin : a.xMin < b.xMin;
  });
  QStringList lines;
  double lineTop = -100;
  for (const auto& w : words) {
    if (std::abs(w.yMin - lineTop) > 2) {
      lines << w.text;
      lineTop = w.yMin;
    } else {
      lines.last() += QLatin1Char(' ') + w.text;
    }
  }
  return lines;
}

class TextLines : public EveryKindShell {
 protected:
  void SetUp() override { showShellWithEveryKind(); }

  // Select Mode › "Add text field", `size` when one is given: the field's slot, 0 when none came.
  static int addTextField(Designer* d, QSize size) {
    d->EDITLAYOUT();
    d->ADDRTEXTFIELD();
    int n = 0;
    for (int k = 1; k <= layouts::LayoutSlots::Count && n == 0; ++k)
      if (d->DOC.ALAYOUT[k].descriptor.kindLetter() == 'R') n = k;
    if (n > 0 && !size.isEmpty()) {
      Descriptor& desc = d->DOC.ALAYOUT[n].descriptor;
      desc.setGeometry(desc.x(), desc.y(), size.width(), size.height());
      d->RELOAD_();
    }
    return n;
  }

  // The canvas as the printer's device prints it, at (1 in, 1 in) of a PDF page.
  void print(Designer* d, const QString& pdf) {
    print::PRINTINGDEVICE device;
    device.setPdfFile(pdf);
    QPainter p(&device.printer());
    ASSERT_TRUE(p.isActive());
    const double dpi = device.printer().logicalDpiX();
    const std::unique_ptr<draw::Recording> recording = d->METAGET();
    ASSERT_NE(recording, nullptr);
    recording->play(p, QRectF(dpi, dpi, d->NENDX() * dpi / 96, d->NTOPY() * dpi / 96));
  }
};

}  // namespace

TEST_F(TextLines, TextModeShowsTheLinesThePaperHolds) {
  int dropped = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(QStringLiteral("%1 %2x%3 \"%4\"")
                     .arg(QLatin1String(c.foid))
                     .arg(c.size.width())
                     .arg(c.size.height())
                     .arg(QString::fromUtf8(c.text))
                     .toStdString());
    Designer* d = openNewLayout(c.foid, c.designer);
    ASSERT_NE(d, nullptr);
    const int n = addTextField(d, c.size);
    ASSERT_GT(n, 0);
    // Text Mode, typed key by key.
    d->EDITFORM();
    canvas::MULTIRICH* block = d->textBlockOf(d->slotControl(n));
    ASSERT_NE(block, nullptr);
    block->setFocus();
    const QStringList typed = QString::fromUtf8(c.text).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < typed.size(); ++i) {
      if (i > 0) QTest::keyClick(block, Qt::Key_Return);
      testutil::typeText(block, typed[i]);
    }
    if (c.face) {
      QTextCursor all = block->textCursor();
      all.select(QTextCursor::Document);
      block->setTextCursor(all);
      d->OSELEDIT = block;
      shell->OACTIVE = d;
      shell->SFACE = QString::fromLatin1(c.face);
      shell->CHECKFONT(1);
      shell->NPTS = c.points;
      shell->CHECKFONT(2);
      ASSERT_TRUE(d->perform(QString::fromLatin1(c.align)));
      all.clearSelection();
      block->setTextCursor(all);
      QApplication::processEvents();
      // The record holds the face and the alignment.
      const QString record = d->DOC.ALAYOUT[n].text;
      EXPECT_TRUE(record.contains(QLatin1String(c.face))) << record.toStdString();
      EXPECT_TRUE(record.contains(QLatin1String(QByteArray(c.align) == "TEXTRIGHT" ? "\\qr" : "\\qc")))
          << record.toStdString();
    }
    // The record holds every typed line, shown or not.
    const QString stored = richedit::valueDocument(d->DOC.ALAYOUT[n].text, richedit::PFA_LEFT)->toPlainText();
    for (const QString& line : typed) EXPECT_TRUE(stored.contains(line)) << stored.toStdString();

    // What Text Mode shows, without the caret.
    QApplication::processEvents();
    const QStringList shown = shownLines(block);
    const QRect box = block->geometry();
    const QRect inside = box.adjusted(3, 3, -3, -3);
    const QImage textMode = d->canvasWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // What the paper holds.
    const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(&c - kCases));
    print(d, pdf);
    const Descriptor& desc = d->DOC.ALAYOUT[n].descriptor;
    const double pt = 72.0 / 96;
    const QRectF paper(72 + desc.x() * pt - 3, 72 + (d->NTOPY() - desc.y() - desc.h()) * pt - 3, desc.w() * pt + 6,
                       desc.h() * pt + 6);
    const QStringList printed = printedLines(pdf, paper);
    EXPECT_EQ(shown, printed);
    EXPECT_FALSE(printed.isEmpty());
    // Every printed word lies inside the block, a word wider than the block broken in it.
    const QRectF inBlock(paper.adjusted(3, 3, -3, -3));
    const std::vector<testutil::PdfPage> pages = testutil::pdfWords(pdf);
    ASSERT_FALSE(pages.empty());
    for (const testutil::PdfWord& w : pages[0].words)
      EXPECT_TRUE(w.xMin >= inBlock.left() && w.xMax <= inBlock.right() && w.yMin >= inBlock.top() &&
                  w.yMax <= inBlock.bottom())
          << w.text.toStdString() << " at " << w.xMin << "," << w.yMin << " - " << w.xMax << "," << w.yMax
          << " outside " << inBlock.left() << "," << inBlock.top() << " - " << inBlock.right() << ","
          << inBlock.bottom();
    int words = 0;
    for (const QString& line : typed) words += line.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
    if (printed.join(QLatin1Char(' ')).split(QLatin1Char(' ')).size() < words) ++dropped;

    // What Preview Mode shows: its last line of ink stands where Text Mode's does.
    d->FORMVIEW();
    QApplication::processEvents();
    const QImage preview = d->canvasWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto caret = [&](int x) { return !offCaret(block, x - box.left()); };
    const int textBottom = lowestInk(textMode, inside, caret), previewBottom = lowestInk(preview, inside, caret);
    EXPECT_GE(textBottom, 0);
    EXPECT_LE(std::abs(textBottom - previewBottom), 1) << textBottom << " " << previewBottom;
    closeUnsaved(d);
  }
  // Some cases hold more than their block shows.
  EXPECT_GT(dropped, 0);
}

// Each Return makes a line, an empty one too, in the paragraph's alignment and font.
TEST_F(TextLines, ReturnsTypedInARowEachMakeALineInTheParagraphsFormat) {
  Designer* d = openNewLayout("BK01", "BOOKMARKS");
  ASSERT_NE(d, nullptr);
  const int n = addTextField(d, QSize(80, 120));
  ASSERT_GT(n, 0);
  d->EDITFORM();
  canvas::MULTIRICH* block = d->textBlockOf(d->slotControl(n));
  ASSERT_NE(block, nullptr);
  block->setFocus();
  testutil::typeText(block, QStringLiteral("A"));
  for (int i = 0; i < 3; ++i) QTest::keyClick(block, Qt::Key_Return);
  testutil::typeText(block, QStringLiteral("B"));
  QApplication::processEvents();
  EXPECT_EQ(block->toPlainText(), QStringLiteral("A\n\n\nB"));
  const auto stored = richedit::valueDocument(d->DOC.ALAYOUT[n].text, richedit::PFA_LEFT);
  EXPECT_EQ(stored->toPlainText(), QStringLiteral("A\n\n\nB"));
  const QTextBlock first = stored->firstBlock();
  const QTextBlock last = stored->lastBlock();
  EXPECT_EQ(last.blockFormat().alignment(), first.blockFormat().alignment());
  QTextCursor inA(first), inB(last);
  inA.movePosition(QTextCursor::NextCharacter);
  inB.movePosition(QTextCursor::NextCharacter);
  EXPECT_EQ(inB.charFormat().font().family(), inA.charFormat().font().family());
  EXPECT_EQ(inB.charFormat().fontPointSize(), inA.charFormat().fontPointSize());
}
