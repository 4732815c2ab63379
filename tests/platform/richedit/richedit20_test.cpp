#include "richedit/richedit20.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

using namespace richedit;

const char kTwoFonts[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman\\fcharset0 Times New Roman;}}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs20 small \\b\\f1\\fs28 big bold\\par\r\n"
    "}\r\n";

void select(RICHEDIT20& e, int from, int to) {
  QTextCursor c(e.document());
  c.setPosition(from);
  c.setPosition(to, QTextCursor::KeepAnchor);
  e.setTextCursor(c);
}

void caret(RICHEDIT20& e, int at) { select(e, at, at); }

void type(QWidget& w, const QString& text) {
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(&w, &press);
  }
}

TEST(RichEdit20, ValueIsRtfInAndOut) {
  RICHEDIT20 e;
  e.setVALUE(QString::fromLatin1(kTwoFonts));
  EXPECT_EQ(e.toPlainText(), "small big bold");
  EXPECT_EQ(e.VALUE(), QString::fromLatin1(kTwoFonts));
  e.setVALUE("not rich at all");
  EXPECT_EQ(e.toPlainText(), "not rich at all");
  EXPECT_TRUE(e.VALUE().startsWith("{\\rtf1"));
  // A stored value with a Windows-1252 byte decoded to text reads back.
  e.setVALUE(QString::fromUtf8("{\\rtf1 caf\u00e9 \u20ac}"));
  EXPECT_EQ(e.toPlainText(), QString::fromUtf8("caf\u00e9 \u20ac"));
  // Loading a value is not an edit the user can undo.
  EXPECT_EQ(e.UNDO(), 0);
}

TEST(RichEdit20, CharacterFormatOfTheSelection) {
  RICHEDIT20 e;
  e.setVALUE(QString::fromLatin1(kTwoFonts));
  caret(e, 9);  // inside "big": the format typing would use
  CHARFORMAT f = e.charFormat(SCF_SELECTION);
  EXPECT_EQ(f.mask, CFM_ALL);
  EXPECT_EQ(f.height, 280);
  EXPECT_EQ(f.height / 20, 14);
  EXPECT_EQ(f.effects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE), CFE_BOLD);
  EXPECT_EQ(f.face, "Times New Roman");
  EXPECT_TRUE(f.effects & CFE_AUTOCOLOR);
  EXPECT_EQ(f.colour, QColor(Qt::black));
  // A mixed selection reports the first character's values and clears the
  // mask of what differs.
  select(e, 2, 9);
  f = e.charFormat(SCF_SELECTION);
  EXPECT_EQ(f.height, 200);
  EXPECT_EQ(f.face, "Arial");
  EXPECT_FALSE(f.mask & CFM_BOLD);
  EXPECT_FALSE(f.mask & CFM_SIZE);
  EXPECT_FALSE(f.mask & CFM_FACE);
  EXPECT_TRUE(f.mask & CFM_ITALIC);
  EXPECT_TRUE(f.mask & CFM_COLOR);
}

TEST(RichEdit20, SetFormatOnSelectionWordAndInsertionPoint) {
  RICHEDIT20 e;
  e.setVALUE("alpha beta gamma");
  // Empty selection with the word scope: the word at the caret only.
  caret(e, 8);
  CHARFORMAT bold;
  bold.mask = CFM_BOLD;
  bold.effects = CFE_BOLD;
  ASSERT_TRUE(e.setCharFormat(bold, SCF_SELECTION | SCF_WORD));
  select(e, 6, 10);
  EXPECT_TRUE(e.charFormat().effects & CFE_BOLD);
  select(e, 0, 5);
  EXPECT_FALSE(e.charFormat().effects & CFE_BOLD);
  select(e, 11, 16);
  EXPECT_FALSE(e.charFormat().effects & CFE_BOLD);
  EXPECT_TRUE(e.VALUE().contains("alpha \\b beta\\b0  gamma")) << e.VALUE().toStdString();

  // A face change that also names strike-out removes it; size stays.
  CHARFORMAT struck;
  struck.mask = CFM_STRIKEOUT | CFM_SIZE;
  struck.effects = CFE_STRIKEOUT;
  struck.height = 300;
  select(e, 0, 16);
  e.setCharFormat(struck, SCF_SELECTION);
  CHARFORMAT face;
  face.mask = CFM_FACE | CFM_STRIKEOUT | CFM_OFFSET | CFM_PROTECTED | CFM_CHARSET;
  face.face = "Courier New";
  e.setCharFormat(face, SCF_SELECTION | SCF_WORD);
  const CHARFORMAT now = e.charFormat();
  EXPECT_EQ(now.face, "Courier New");
  EXPECT_FALSE(now.effects & CFE_STRIKEOUT);
  EXPECT_EQ(now.height, 300);
  EXPECT_FALSE(now.mask & CFM_BOLD);  // "beta" is still bold, the rest is not

  // Colour, and back to automatic.
  CHARFORMAT red;
  red.mask = CFM_COLOR;
  red.colour = QColor(255, 0, 0);
  e.setCharFormat(red, SCF_ALL);
  EXPECT_EQ(e.charFormat(SCF_ALL).colour, QColor(255, 0, 0));
  EXPECT_TRUE(e.VALUE().contains("{\\colortbl ;\\red255\\green0\\blue0;}"));
  CHARFORMAT autoColour;
  autoColour.mask = CFM_COLOR;
  autoColour.effects = CFE_AUTOCOLOR;
  e.setCharFormat(autoColour, SCF_ALL);
  EXPECT_TRUE(e.charFormat(SCF_ALL).effects & CFE_AUTOCOLOR);
  EXPECT_FALSE(e.VALUE().contains("colortbl"));

  // With nothing selected and no word at the caret, typing takes the format.
  e.setVALUE("end ");
  caret(e, 4);
  CHARFORMAT italic;
  italic.mask = CFM_ITALIC;
  italic.effects = CFE_ITALIC;
  e.setCharFormat(italic, SCF_SELECTION | SCF_WORD);
  type(e, "x");
  EXPECT_EQ(e.toPlainText(), "end x");
  EXPECT_TRUE(e.VALUE().contains("end \\i x")) << e.VALUE().toStdString();
}

TEST(RichEdit20, ParagraphAlignment) {
  RICHEDIT20 e;
  e.setVALUE("{\\rtf1 one\\par two\\par three\\par}");
  EXPECT_EQ(e.ALIGNMENT(), PFA_LEFT);
  select(e, 5, 9);  // "two" and into "three"
  e.setALIGNMENT(PFA_CENTER);
  EXPECT_EQ(e.ALIGNMENT(), PFA_CENTER);
  caret(e, 0);
  EXPECT_EQ(e.ALIGNMENT(), PFA_LEFT);
  caret(e, 10);
  e.setALIGNMENT(PFA_JUSTIFY);
  EXPECT_EQ(e.ALIGNMENT(), PFA_JUSTIFY);
  const QString v = e.VALUE();
  EXPECT_TRUE(v.contains("\\pard\\qc two\\par\r\n\\pard\\qj three\\par")) << v.toStdString();
  e.setALIGNMENT(PFA_RIGHT);
  EXPECT_EQ(e.ALIGNMENT(), PFA_RIGHT);
}

TEST(RichEdit20, UndoRedoAndTheirNames) {
  RICHEDIT20 e;
  EXPECT_EQ(e.UNDO(), 0);
  EXPECT_EQ(e.GETREDONAME(), 0);
  EXPECT_FALSE(e.CANUNDO());
  type(e, "abc");
  EXPECT_TRUE(e.CANUNDO());
  EXPECT_EQ(e.UNDO(), 1);
  EXPECT_EQ(e.toPlainText(), "");
  EXPECT_EQ(e.GETREDONAME(), UID_TYPING);
  e.REDO();
  EXPECT_EQ(e.toPlainText(), "abc");
  EXPECT_EQ(e.GETREDONAME(), 0);

  QApplication::clipboard()->setText("XY");
  e.moveCursor(QTextCursor::End);
  const QString before = e.VALUE();
  EXPECT_TRUE(e.PASTE());
  EXPECT_EQ(e.toPlainText(), "abcXY");
  EXPECT_EQ(e.CTEXT, before);  // the text as it was before the paste
  e.UNDO();
  EXPECT_EQ(e.toPlainText(), "abc");
  EXPECT_EQ(e.GETREDONAME(), UID_PASTE);
}

TEST(RichEdit20, LinkDetectionIsShownButNotStored) {
  RICHEDIT20 e;
  EXPECT_TRUE(e.ISAUTOURL());
  e.setVALUE("see www.example.com now");
  const auto linkFormats = [&] {
    int n = 0;
    for (const QTextLayout::FormatRange& r : e.document()->firstBlock().layout()->formats())
      if (r.format.fontUnderline()) n += r.length;
    return n;
  };
  EXPECT_EQ(linkFormats(), QString("www.example.com").size());
  EXPECT_FALSE(e.VALUE().contains("\\ul"));
  EXPECT_FALSE(e.URLSET(false));
  EXPECT_FALSE(e.ISAUTOURL());
  EXPECT_EQ(linkFormats(), 0);
}

TEST(RichEdit20, SelectedTextAndResizeCopy) {
  RICHEDIT20 e;
  e.setVALUE("{\\rtf1 one\\par two}");
  select(e, 1, 6);
  EXPECT_EQ(e.SELECTEDTEXT(), "ne\rtw");
  e.CTEXT.clear();
  e.show();
  e.resize(180, 90);
  QApplication::processEvents();
  EXPECT_EQ(e.CTEXT, e.VALUE());
}

// Where each line of the first paragraph starts, as the control has laid it out.
QList<int> lineStarts(const RICHEDIT20& e) {
  QList<int> starts;
  const QTextLayout* tl = e.document()->begin().layout();
  for (int i = 0; tl && i < tl->lineCount(); ++i) starts << tl->lineAt(i).textStart();
  return starts;
}

// A control filled while hidden lays its text out when shown, on the page it then has, and
// keeps its lines right through edits: it shows what a control filled in view shows.
TEST(RichEdit20, FilledWhileHiddenShowsWhatFilledInViewShows) {
  QString value = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  for (int i = 0; i < 60; ++i) value += QStringLiteral("word%1 {\\b bold} and plain ").arg(i);
  value += "}";
  // No control takes the focus on showing: the caret would tell them apart.
  RICHEDIT20 seen;
  seen.setFocusPolicy(Qt::NoFocus);
  seen.resize(160, 120);
  seen.show();
  seen.setVALUE(value);
  QApplication::processEvents();
  ASSERT_GT(lineStarts(seen).size(), 10);

  struct Case {
    const char* name;
    int hiddenWidth;  // the control is resized to 160 while hidden when this differs
  } cases[] = {{"filled at its width", 160}, {"resized while hidden", 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RICHEDIT20 hidden;
    hidden.setFocusPolicy(Qt::NoFocus);
    hidden.resize(c.hiddenWidth, 120);
    hidden.setVALUE(value);
    hidden.resize(160, 120);
    hidden.show();
    QApplication::processEvents();
    EXPECT_EQ(lineStarts(hidden), lineStarts(seen));
    EXPECT_EQ(hidden.grab().toImage(), seen.grab().toImage());
  }

  // Typed into, a control breaks its lines anew, as one given the edited text does.
  caret(seen, 0);
  type(seen, "Longer ");
  RICHEDIT20 fresh;
  fresh.resize(160, 120);
  fresh.show();
  fresh.setVALUE(seen.VALUE());
  QApplication::processEvents();
  EXPECT_EQ(lineStarts(seen), lineStarts(fresh));
}

// Paints a parent with green and returns the colour seen inside the child.
QColor seenThrough(RICHEDIT20& e) {
  QWidget parent;
  QPalette pal = parent.palette();
  pal.setColor(QPalette::Window, Qt::green);
  parent.setPalette(pal);
  parent.setAutoFillBackground(true);
  parent.resize(200, 100);
  e.setParent(&parent);
  e.setGeometry(10, 10, 150, 60);
  const QImage shot = parent.grab().toImage();
  e.setParent(nullptr);
  return shot.pixelColor(100, 60);
}

TEST(RichEdit20, TransparencyAndBackground) {
  RICHEDIT20 e;
  EXPECT_EQ(seenThrough(e), QColor(Qt::white));
  e.SETEXSTYLE(WS_EX_TRANSPARENT, true);
  EXPECT_EQ(e.EXSTYLE(), WS_EX_TRANSPARENT);
  EXPECT_EQ(seenThrough(e), QColor(Qt::green));
  e.SETEXSTYLE(WS_EX_TRANSPARENT, false);
  e.setBACKGROUNDCOLOR(QColor(250, 250, 0));
  EXPECT_EQ(seenThrough(e), QColor(250, 250, 0));
  e.SETEXSTYLE(WS_EX_CLIENTEDGE, true);
  EXPECT_EQ(e.frameShape(), QFrame::StyledPanel);
}

int countColour(const QImage& img, QColor c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y) == c) ++n;
  return n;
}

TEST(RichEdit20, DrawsIntoPainterAndRecording) {
  RICHEDIT20 e;
  e.resize(206, 106);  // a 200 x 100 drawing box
  e.setVALUE("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Hello there}");
  QImage img(300, 200, QImage::Format_RGB32);
  img.fill(Qt::blue);
  {
    QPainter p(&img);
    RICHEDIT20::SETFORMAT(e, p);
  }
  // No background colour: text drawn, nothing filled.
  int dark = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (qGray(img.pixel(x, y)) < 10 && qBlue(img.pixel(x, y)) < 100) ++dark;
  EXPECT_GT(dark, 20);
  EXPECT_GT(countColour(img, Qt::blue), 300 * 200 - 200 * 30);

  e.setBACKGROUNDCOLOR(QColor(0, 200, 0));
  img.fill(Qt::blue);
  {
    QPainter p(&img);
    RICHEDIT20::SETFORMAT(e, p);
  }
  EXPECT_EQ(img.pixelColor(199, 99), QColor(0, 200, 0));
  EXPECT_EQ(img.pixelColor(200, 100), QColor(Qt::blue));
  EXPECT_EQ(img.pixelColor(0, 0), QColor(0, 200, 0));

  const QPicture meta = e.GETMETA();
  EXPECT_EQ(meta.boundingRect(), QRect(0, 0, 200, 100));
  QImage played(200, 100, QImage::Format_RGB32);
  played.fill(Qt::white);
  QPainter p(&played);
  p.drawPicture(0, 0, meta);
  p.end();
  EXPECT_GT(countColour(played, QColor(0, 200, 0)), 200 * 100 / 2);
  int ink = 0;
  for (int y = 0; y < played.height(); ++y)
    for (int x = 0; x < played.width(); ++x)
      if (qGray(played.pixel(x, y)) < 60) ++ink;
  EXPECT_GT(ink, 20);
}

}  // namespace
