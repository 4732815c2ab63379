// The rich-text block: the text format it mirrors at the caret, its context menu and
// the commands it answers, its look over the canvas, and the alignment helper.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include "canvas/contextmenu.h"
#include "canvas/multirich.h"
#include "canvas/textformatsink.h"
#include "gui/commands.h"
#include "richtext/render.h"
#include "support/testutil.h"

using canvas::MULTIRICH;

namespace {

// Records what the block writes into the program's text format.
struct RecordingFormat : canvas::TextFormatSink {
  int fontInfoShown = 0;
  int alignmentShown = 0;
  void SETFONTINFO() override { ++fontInfoShown; }
  void SETALIGNMENT() override { ++alignmentShown; }
};

// A designer window: answers ALLSELECT and the redraw of its marks.
class Owner : public QWidget, public gui::CommandTarget {
 public:
  QStringList calls;
  bool answers(const QString& name) const override { return name == "ALLSELECT" || name == "REDRAW_"; }
  bool perform(const QString& name) override {
    if (!answers(name)) return false;
    calls << name;
    return true;
  }
};

class MultiRichTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas::setTextFormatSink(&format);
    owner.resize(400, 300);
    block = new MULTIRICH(&owner, 4001, QPoint(10, 10), QSize(300, 200));
    block->setPlainText("Plain text Big words\nsecond line");
    // "Big words" 14-point bold red Liberation Serif; the second paragraph centred.
    QTextCursor c(block->document());
    c.setPosition(11);
    c.setPosition(20, QTextCursor::KeepAnchor);
    block->setTextCursor(c);
    richedit::CHARFORMAT big;
    big.mask = richedit::CFM_SIZE | richedit::CFM_BOLD | richedit::CFM_FACE | richedit::CFM_COLOR;
    big.height = 280;
    big.effects = richedit::CFE_BOLD;
    big.face = "Liberation Serif";
    big.colour = QColor(200, 10, 20);
    block->setCharFormat(big, richedit::SCF_SELECTION);
    owner.show();
  }
  void TearDown() override { canvas::setTextFormatSink(nullptr); }

  // Where a click puts the caret just after document position `pos`.
  QPoint pointAt(int pos) const {
    QTextCursor c(block->document());
    c.setPosition(pos);
    return block->viewportCursorRect(c).center();
  }
  void caretTo(int pos) {
    QTextCursor c(block->document());
    c.setPosition(pos);
    block->setTextCursor(c);
  }

  RecordingFormat format;
  Owner owner;
  MULTIRICH* block = nullptr;
};

TEST_F(MultiRichTest, LeftClickInBigBoldTextMirrorsItsFormat) {
  QTest::mouseClick(block->viewport(), Qt::LeftButton, {}, pointAt(14));
  EXPECT_EQ(block->textCursor().position(), 14);
  EXPECT_EQ(format.NPTS, 14);
  EXPECT_TRUE(format.LBOLD);
  EXPECT_FALSE(format.LITALIC);
  EXPECT_FALSE(format.LUNDERLINE);
  EXPECT_EQ(format.SFACE, "Liberation Serif");
  EXPECT_EQ(format.NRED, 200);
  EXPECT_EQ(format.NGREEN, 10);
  EXPECT_EQ(format.NBLUE, 20);
  EXPECT_EQ(format.NALIGN, richedit::PFA_LEFT);
  EXPECT_EQ(format.fontInfoShown, 1);
  EXPECT_EQ(format.alignmentShown, 1);
  // The designer redraws its selection marks on every press.
  EXPECT_EQ(owner.calls, QStringList{"REDRAW_"});
}

TEST_F(MultiRichTest, RightClickLeavesTheTextFormatAlone) {
  QTest::mouseClick(block->viewport(), Qt::RightButton, {}, pointAt(14));
  EXPECT_EQ(format.fontInfoShown, 0);
  EXPECT_EQ(format.NPTS, 0);
}

TEST_F(MultiRichTest, ArrowKeysFollowTheCaretAndTypingDoesNot) {
  block->setFocus();
  caretTo(4);
  QTest::keyClick(block, Qt::Key_X);
  EXPECT_EQ(format.fontInfoShown, 0);
  EXPECT_EQ(block->toPlainText().left(6), "Plaixn");

  // Into the second paragraph, centred, in the plain 10-point text.
  QTextCursor c(block->document());
  c.movePosition(QTextCursor::End);
  block->setTextCursor(c);
  block->setALIGNMENT(richedit::PFA_CENTER);
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}) {
    format.NALIGN = 0;
    QTest::keyClick(block, key);
    EXPECT_EQ(format.NALIGN, block->ALIGNMENT()) << key;
  }
  EXPECT_EQ(format.fontInfoShown, 4);
  // The last Down leaves the caret in the plain second line.
  EXPECT_EQ(format.NPTS, 10);
  EXPECT_FALSE(format.LBOLD);
  EXPECT_EQ(format.SFACE, "Arial");
}

TEST_F(MultiRichTest, AKeyPressKeepsTheTextAsItWasBefore) {
  block->setFocus();
  caretTo(0);
  const QString before = block->VALUE();
  QTest::keyClick(block, Qt::Key_Q);
  EXPECT_EQ(block->CTEXT, before);
  EXPECT_NE(block->VALUE(), before);
}

TEST_F(MultiRichTest, HalfPointsAreDroppedAndMixedSelectionsGiveTheirFirstCharacter) {
  QTextCursor c(block->document());
  c.setPosition(0);
  c.setPosition(5, QTextCursor::KeepAnchor);
  block->setTextCursor(c);
  richedit::CHARFORMAT f;
  f.mask = richedit::CFM_SIZE;
  f.height = 210;
  block->setCharFormat(f, richedit::SCF_SELECTION);
  block->FORMATNOTIFY();
  EXPECT_EQ(format.NPTS, 10);

  // From the plain text into the big bold words: the plain start decides.
  c.setPosition(8);
  c.setPosition(16, QTextCursor::KeepAnchor);
  block->setTextCursor(c);
  block->FORMATNOTIFY();
  EXPECT_EQ(format.NPTS, 10);
  EXPECT_FALSE(format.LBOLD);

  // Without a text format there is nothing to tell.
  canvas::setTextFormatSink(nullptr);
  format.NPTS = -1;
  block->FORMATNOTIFY();
  EXPECT_EQ(format.NPTS, -1);
}

TEST_F(MultiRichTest, RightPressPreparesTheMenu) {
  canvas::ContextMenu* menu = block->CONTEXTMENU();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->className(), "BBTMENU");
  block->document()->clearUndoRedoStacks();
  caretTo(3);
  QTest::mouseClick(block->viewport(), Qt::RightButton, {}, pointAt(3));
  for (int id : {MULTIRICH::CutItem, MULTIRICH::CopyItem, MULTIRICH::DeleteItem, MULTIRICH::UndoItem})
    EXPECT_FALSE(menu->isItemEnabled(id)) << id;
  for (int id : {24606, 24616, 24619}) EXPECT_TRUE(menu->isItemEnabled(id)) << id;

  block->setFocus();
  QTest::keyClick(block, Qt::Key_A);
  QTextCursor c(block->document());
  c.setPosition(0);
  c.setPosition(4, QTextCursor::KeepAnchor);
  block->setTextCursor(c);
  QTest::mousePress(block->viewport(), Qt::RightButton, {}, pointAt(2));
  QTest::mouseRelease(block->viewport(), Qt::RightButton, {}, pointAt(2));
  for (int id : {MULTIRICH::CutItem, MULTIRICH::CopyItem, MULTIRICH::DeleteItem, MULTIRICH::UndoItem})
    EXPECT_TRUE(menu->isItemEnabled(id)) << id;
}

TEST_F(MultiRichTest, MenuEditCommandsReachTheBlockAndTheRestItsWindow) {
  QTextCursor c(block->document());
  c.setPosition(0);
  c.setPosition(6, QTextCursor::KeepAnchor);
  block->setTextCursor(c);
  canvas::ContextMenu* menu = block->CONTEXTMENU();
  ASSERT_TRUE(menu->choose(MULTIRICH::DeleteItem));  // CLEAR deletes only the selection
  EXPECT_EQ(block->toPlainText(), "text Big words\nsecond line");
  ASSERT_TRUE(menu->choose(MULTIRICH::UndoItem));
  EXPECT_EQ(block->toPlainText(), "Plain text Big words\nsecond line");
  ASSERT_TRUE(menu->choose(24619));
  EXPECT_TRUE(owner.calls.contains("ALLSELECT"));
  EXPECT_FALSE(block->answers("ALLSELECT"));
  for (const char* name : {"UNDO", "PASTE", "CUT", "COPY", "CLEAR"}) EXPECT_TRUE(block->answers(name)) << name;
}

TEST(MultiRichMenu, OnlyADesignerThatOffersMergeFieldsKeepsTheMergeItem) {
  struct Case {
    const char* what;
    QVariant offers;
    bool kept;
  };
  for (const Case& k : {Case{"offers merge fields", true, true}, Case{"says it does not", false, false},
                        Case{"a plain window", QVariant(), false}}) {
    QWidget owner;
    if (k.offers.isValid()) owner.setProperty(MULTIRICH::OffersMergeFields, k.offers);
    MULTIRICH block(&owner, 4000, QPoint(0, 0), QSize(100, 50));
    EXPECT_EQ(block.CONTEXTMENU()->item(MULTIRICH::MergeItem) != nullptr, k.kept) << k.what;
    EXPECT_TRUE(block.CONTEXTMENU()->item(24619));
  }
}

TEST(MultiRichLook, ABlockMadeForACanvasHasNoLinksNoScrollBarsAndAnEdge) {
  QWidget owner;
  MULTIRICH block(&owner, 4003, QPoint(5, 6), QSize(120, 40));
  EXPECT_EQ(block.geometry(), QRect(5, 6, 120, 40));
  EXPECT_EQ(block.controlId(), 4003);
  EXPECT_FALSE(block.ISAUTOURL());
  EXPECT_TRUE(block.EXSTYLE() & richedit::WS_EX_CLIENTEDGE);
  EXPECT_EQ(block.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(block.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  // Typing below its bottom does not scroll the text away from the top.
  owner.show();
  block.setPlainText(QString("line\n").repeated(30));
  block.moveCursor(QTextCursor::End);
  block.ensureCursorVisible();
  EXPECT_GT(block.verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(block.verticalScrollBar()->value(), 0);
}

// The block shows its text as its drawing (Preview Mode, the print) draws it: the same lines
// at the same places, only those that fit whole, and a click lands where the drawing shows
// the character.
TEST(MultiRichLook, ShowsTheLinesItsDrawingDrawsWhereItDrawsThem) {
  QWidget owner;
  owner.resize(300, 200);
  auto* block = new MULTIRICH(&owner, 4000, QPoint(10, 10), QSize(110, 64));
  block->setPlainText("Words that wrap in a narrow block\nand run on below its bottom edge");
  QTextCursor big(block->document());
  big.setPosition(6);
  big.setPosition(10, QTextCursor::KeepAnchor);
  block->setTextCursor(big);
  richedit::CHARFORMAT f;
  f.mask = richedit::CFM_SIZE | richedit::CFM_BOLD;
  f.height = 280;
  f.effects = richedit::CFE_BOLD;
  block->setCharFormat(f, richedit::SCF_SELECTION);
  block->setALIGNMENT(richedit::PFA_CENTER);
  block->setTextCursor(QTextCursor(block->document()));
  owner.show();
  block->clearFocus();
  QApplication::processEvents();

  const QSize inner = block->size() - QSize(6, 6);
  QImage drawn(inner, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  {
    QPainter p(&drawn);
    richedit::drawDocument(p, *block->document(), QRectF(QPointF(0, 0), inner), 96, 96);
  }
  const QImage shown = block->grab(QRect(QPoint(3, 3), inner)).toImage().convertToFormat(QImage::Format_RGB32);
  int ink = 0, off = 0, marked = 0;
  for (int y = 0; y < inner.height(); ++y)
    for (int x = 0; x < inner.width(); ++x) {
      ink += qGray(drawn.pixel(x, y)) < 100;
      // The screen's mark that the block holds more is no ink of the text.
      const QRgb s = shown.pixel(x, y);
      if (qRed(s) > 200 && qGreen(s) > 90 && qGreen(s) < 170 && qBlue(s) < 60) {
        ++marked;
        continue;
      }
      off += std::abs(qGray(drawn.pixel(x, y)) - qGray(s)) > 64;
    }
  EXPECT_GT(ink, 100);
  EXPECT_GT(marked, 0);
  EXPECT_LE(off * 200, inner.width() * inner.height()) << off;

  // The drawing's own layout: some lines stay below the bottom, shown nowhere.
  std::unique_ptr<QTextDocument> laid(block->document()->clone());
  richedit::layOutAsDrawn(*laid);
  laid->setTextWidth(richedit::layoutLength(inner.width(), 96));
  const richedit::DrawResult lines = richedit::wholeLines(*laid, inner.height(), 96);
  ASSERT_GE(lines.lines, 2);
  EXPECT_LT(lines.endPosition, laid->characterCount() - 1);
  EXPECT_EQ(block->shownLines().lines, lines.lines);
  // Where the drawing puts the caret before character `at`, in the block's viewport.
  const auto placeOf = [&](int at) {
    const QTextBlock b = laid->findBlock(at);
    const QTextLine l = b.layout()->lineForTextPosition(at - b.position());
    const QPointF place(l.cursorToX(at - b.position()), b.layout()->position().y() + l.y() + l.height() / 2);
    return (QPointF(3, 3) + place * 96 / 1440).toPoint() - block->viewport()->pos();
  };
  for (int line = 0; line < lines.lines; ++line) {
    const int at = lines.lineStarts[line] + 2;
    QTest::mouseClick(block->viewport(), Qt::LeftButton, {}, placeOf(at));
    EXPECT_EQ(block->textCursor().position(), at) << "line " << line;
  }
  // A drag selects what the drawing shows between its ends.
  const int from = lines.lineStarts[0] + 1, to = lines.lineStarts[1] + 3;
  QTest::mousePress(block->viewport(), Qt::LeftButton, {}, placeOf(from));
  QMouseEvent move(QEvent::MouseMove, placeOf(to), block->viewport()->mapToGlobal(placeOf(to)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(block->viewport(), &move);
  QTest::mouseRelease(block->viewport(), Qt::LeftButton, {}, placeOf(to));
  EXPECT_EQ(block->textCursor().selectionStart(), from);
  EXPECT_EQ(block->textCursor().selectionEnd(), to);
}

// A canvas that paints itself green, with a block on it.
class GreenCanvas : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 160, 0));
  }
};

TEST(MultiRichLook, WithoutABackgroundColourTheCanvasShowsThrough) {
  GreenCanvas canvasWindow;
  canvasWindow.resize(300, 200);
  auto* block = new MULTIRICH(&canvasWindow, 4000, QPoint(20, 20), QSize(200, 120));
  block->setPlainText("Text on the canvas");
  QFont f("Liberation Sans");
  f.setPointSize(20);
  block->document()->setDefaultFont(f);
  canvasWindow.show();

  auto groundAndInk = [&](QColor& ground) {
    const QImage img = canvasWindow.grab().toImage();
    ground = img.pixelColor(120, 120);  // inside the block, below the text
    int dark = 0;                       // the text is drawn all the same
    for (int y = 20; y < 60; ++y)
      for (int x = 25; x < 200; ++x)
        if (qGray(img.pixel(x, y)) < 60) ++dark;
    return dark;
  };

  block->showBackground(QColor());
  EXPECT_TRUE(block->EXSTYLE() & richedit::WS_EX_TRANSPARENT);
  EXPECT_FALSE(block->BACKGROUNDCOLOR().isValid());
  QColor ground;
  EXPECT_GT(groundAndInk(ground), 20);
  EXPECT_EQ(ground, QColor(0, 160, 0));

  block->showBackground(QColor(250, 240, 100));
  EXPECT_FALSE(block->EXSTYLE() & richedit::WS_EX_TRANSPARENT);
  EXPECT_GT(groundAndInk(ground), 20);
  EXPECT_EQ(ground, QColor(250, 240, 100));

  block->showBackground(QColor());
  groundAndInk(ground);
  EXPECT_EQ(ground, QColor(0, 160, 0));
}

// Text typed past the block's last whole line is kept and, as on paper, not drawn: the screen
// marks that the block holds more; the drawing that Preview and the print make does not.
TEST(MultiRichLook, MarksOnTheScreenOnlyThatItHoldsMoreThanItShows) {
  QWidget owner;
  owner.resize(300, 200);
  auto* block = new MULTIRICH(&owner, 4000, QPoint(10, 10), QSize(80, 50));
  block->setPlainText("One");
  owner.show();
  block->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(block->holdsMore());
  EXPECT_EQ(testutil::holdsMoreMarkPixels(block->grab().toImage()), 0);

  block->moveCursor(QTextCursor::End);
  for (const char* line : {"Two", "Three", "Four"}) {
    QTest::keyClick(block, Qt::Key_Return);
    QTest::keyClicks(block, line);
  }
  EXPECT_EQ(block->toPlainText(), "One\nTwo\nThree\nFour");
  EXPECT_LT(block->shownLines().lines, 4);
  EXPECT_TRUE(block->holdsMore());
  EXPECT_GT(testutil::holdsMoreMarkPixels(block->grab().toImage()), 4);

  const QSize inner = block->size() - QSize(6, 6);
  QImage drawn(inner, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  {
    QPainter p(&drawn);
    const richedit::DrawResult r = richedit::drawDocument(p, *block->document(), QRectF(QPointF(0, 0), inner), 96, 96);
    EXPECT_EQ(r.lines, block->shownLines().lines);
  }
  EXPECT_EQ(testutil::holdsMoreMarkPixels(drawn), 0);
  QImage played(inner, QImage::Format_RGB32);
  played.fill(Qt::white);
  {
    QPainter p(&played);
    block->GETMETA().play(&p);
  }
  EXPECT_EQ(testutil::holdsMoreMarkPixels(played), 0);

  // Back to what fits: no mark.
  block->UNDO();
  block->setPlainText("One");
  QApplication::processEvents();
  EXPECT_FALSE(block->holdsMore());
  EXPECT_EQ(testutil::holdsMoreMarkPixels(block->grab().toImage()), 0);
}

// QTextEdit's own coordinate functions answer in its layout's units, which a block lays out in,
// the block's viewport ones in its pixels; of the input method's rectangles only the caret's and
// the anchor's are the block's, in pixels.
// Italic words whose letters fit their block show whole, each on its one line, though their
// last letters' ink passes the line, in a justified paragraph too; the block's own paragraphs are
// given those lines, so the caret's keys move along them.
TEST(MultiRichLook, AnItalicWordWhoseLettersFitShowsWholeAndTheCaretKeepsToItsLine) {
  struct Case {
    QSize size;
    const char* rtf;
  };
  const Case cases[] = {
      {{66, 60}, "{\\rtf1{\\fonttbl{\\f0 Times New Roman;}}\\pard\\i\\f0\\fs48 Staff\\par}"},
      {{140, 240}, "{\\rtf1{\\fonttbl{\\f0 DejaVu Serif;}}\\pard\\qr\\i\\f0\\fs96 leaf\\par gulf\\par Jeff\\par}"},
      {{50, 50}, "{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}\\pard\\qj\\i\\f0\\fs33 Bluff\\par}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rtf);
    QWidget owner;
    owner.resize(400, 300);
    auto* block = new MULTIRICH(&owner, 4000, QPoint(10, 10), c.size);
    block->setVALUE(QString::fromLatin1(c.rtf));
    owner.show();
    QApplication::processEvents();
    const int paragraphs = block->document()->blockCount();
    EXPECT_EQ(block->shownLines().lines, paragraphs);
    for (QTextBlock b = block->document()->begin(); b.isValid(); b = b.next()) {
      ASSERT_NE(b.layout(), nullptr);
      EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
    }
    block->setTextCursor(QTextCursor(block->document()));
    block->moveCursor(QTextCursor::EndOfLine);
    EXPECT_EQ(block->textCursor().position(), block->document()->begin().length() - 1);
  }
}

TEST(MultiRichLook, EachCoordinateFunctionHasOneMeaning) {
  QWidget owner;
  owner.resize(400, 300);
  auto* block = new MULTIRICH(&owner, 4000, QPoint(10, 10), QSize(200, 100));
  block->setPlainText("First line\nSecond line of the block");
  owner.show();
  block->setFocus();
  QApplication::processEvents();
  QTextCursor c(block->document());
  c.setPosition(20);
  const QRect pixels = block->viewportCursorRect(c);
  QTextEdit& edit = *block;
  const QRect units = edit.cursorRect(c);
  // A line of 10-point text is some 15 pixels high, 225 layout units.
  EXPECT_GT(pixels.height(), 8);
  EXPECT_LT(pixels.height(), 30);
  EXPECT_GT(units.height(), 8 * pixels.height());
  EXPECT_EQ(edit.cursorForPosition(units.center()).position(), c.position());
  EXPECT_EQ(block->viewportCursorForPosition(pixels.center()).position(), c.position());
  EXPECT_GT(units.y(), 8 * pixels.y());

  c.setPosition(3);
  c.setPosition(20, QTextCursor::KeepAnchor);
  block->setTextCursor(c);
  QTextCursor anchor(block->document());
  anchor.setPosition(3);
  EXPECT_EQ(edit.inputMethodQuery(Qt::ImCursorRectangle).toRectF().toRect(), pixels);
  EXPECT_EQ(edit.inputMethodQuery(Qt::ImAnchorRectangle).toRectF().toRect(), block->viewportCursorRect(anchor));
  // The clip rectangle is QWidget's, in the block's pixels.
  const QRect clip = edit.inputMethodQuery(Qt::ImInputItemClipRectangle).toRect();
  EXPECT_GE(clip.width(), block->width() / 2);
}

TEST(ChangeForm, AlignsOnlyARichTextBlockAndMarksTheChange) {
  struct Case {
    const char* letter;
    int alignment;
  };
  QWidget window;
  auto* block = new MULTIRICH(&window, 4000, QPoint(0, 0), QSize(100, 50));
  block->setPlainText("one");
  auto* other = new QLineEdit(&window);
  other->move(0, 60);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  other->setFocus();
  ASSERT_TRUE(other->hasFocus());
  for (const Case& k : {Case{"R", richedit::PFA_RIGHT}, Case{"L", richedit::PFA_LEFT}, Case{"C", richedit::PFA_CENTER},
                        Case{"L", richedit::PFA_LEFT}, Case{"", richedit::PFA_CENTER},
                        Case{"L", richedit::PFA_LEFT}, Case{"x", richedit::PFA_CENTER}}) {
    bool changed = false;
    canvas::CHANGEFORM(block, changed, QString::fromLatin1(k.letter));
    EXPECT_TRUE(changed) << k.letter;
    EXPECT_EQ(block->ALIGNMENT(), k.alignment) << k.letter;
  }
  EXPECT_TRUE(block->hasFocus());

  // Plain rich-edit controls and nothing at all are left alone.
  richedit::RICHEDIT20 plain(&window, 1);
  bool changed = false;
  canvas::CHANGEFORM(&plain, changed, "R");
  EXPECT_FALSE(changed);
  EXPECT_EQ(plain.ALIGNMENT(), richedit::PFA_LEFT);
  canvas::CHANGEFORM(nullptr, changed, "R");
  EXPECT_FALSE(changed);
}

}  // namespace
