#include "files/codepage.h"
#include "richedit/richedit20.h"
#include "richedit/shownlayout.h"
#include "richtext/valuedocument.h"

#include "richtext/render.h"
#include "richtext/rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace richedit {

namespace {
// The mark of a block that holds more than it shows: bright, and lighter than any ink of text.
const QColor kHoldsMoreColour(255, 128, 0);
}  // namespace

// Marks web and mail addresses as links on screen only; the document and its
// RTF are not changed, as the control's automatic link detection does not
// store anything either.
class UrlHighlighter : public QSyntaxHighlighter {
 public:
  using QSyntaxHighlighter::QSyntaxHighlighter;

 protected:
  void highlightBlock(const QString& text) override {
    static const QRegularExpression kUrl(
        QStringLiteral(R"((?:\b(?:https?|ftp|file)://|\bwww\.|\bmailto:)[^\s<>"]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QTextCharFormat link;
    link.setFontUnderline(true);
    link.setForeground(QColor(0, 0, 255));
    for (auto it = kUrl.globalMatch(text); it.hasNext();) {
      const auto m = it.next();
      setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), link);
    }
  }
};

namespace {

CHARFORMAT toRecord(const QTextCharFormat& f, const QFont& def) {
  CHARFORMAT r;
  r.mask = CFM_ALL;
  const QStringList families = f.fontFamilies().toStringList();
  r.face = families.isEmpty() || families.first().isEmpty() ? def.family() : families.first();
  const qreal points = f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0
                           ? f.fontPointSize()
                           : def.pointSizeF();
  r.height = qRound(points * 20);
  r.effects = 0;
  if (f.fontWeight() >= QFont::DemiBold) r.effects |= CFE_BOLD;
  if (f.fontItalic()) r.effects |= CFE_ITALIC;
  if (f.underlineStyle() != QTextCharFormat::NoUnderline) r.effects |= CFE_UNDERLINE;
  if (f.fontStrikeOut()) r.effects |= CFE_STRIKEOUT;
  if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
    const QColor c = f.foreground().color().toRgb();
    r.colour = QColor(c.red(), c.green(), c.blue());
  } else {
    r.colour = Qt::black;
    r.effects |= CFE_AUTOCOLOR;
  }
  return r;
}

// Clears the mask bits of the attributes in which b differs from a.
unsigned sameAttributes(const CHARFORMAT& a, const CHARFORMAT& b) {
  unsigned m = CFM_ALL;
  const unsigned diff = a.effects ^ b.effects;
  if (diff & CFE_BOLD) m &= ~CFM_BOLD;
  if (diff & CFE_ITALIC) m &= ~CFM_ITALIC;
  if (diff & CFE_UNDERLINE) m &= ~CFM_UNDERLINE;
  if (diff & CFE_STRIKEOUT) m &= ~CFM_STRIKEOUT;
  if ((diff & CFE_AUTOCOLOR) || a.colour != b.colour) m &= ~CFM_COLOR;
  if (a.height != b.height) m &= ~CFM_SIZE;
  if (a.face != b.face) m &= ~CFM_FACE;
  return m;
}

QTextCharFormat fromRecord(const CHARFORMAT& fmt) {
  QTextCharFormat f;
  if (fmt.mask & CFM_FACE) f.setFontFamilies(QStringList{fmt.face});
  if (fmt.mask & CFM_SIZE) f.setFontPointSize(std::clamp(fmt.height, kMinHalfPoints * 10, kMaxHalfPoints * 10) / 20.0);
  if (fmt.mask & CFM_BOLD) f.setFontWeight(fmt.effects & CFE_BOLD ? QFont::Bold : QFont::Normal);
  if (fmt.mask & CFM_ITALIC) f.setFontItalic(fmt.effects & CFE_ITALIC);
  if (fmt.mask & CFM_UNDERLINE) f.setFontUnderline(fmt.effects & CFE_UNDERLINE);
  if (fmt.mask & CFM_STRIKEOUT) f.setFontStrikeOut(fmt.effects & CFE_STRIKEOUT);
  if (fmt.mask & CFM_COLOR) {
    if (fmt.effects & CFE_AUTOCOLOR) f.setForeground(QBrush());
    else f.setForeground(QColor(fmt.colour.red(), fmt.colour.green(), fmt.colour.blue()));
  }
  return f;
}


}  // namespace

RICHEDIT20::RICHEDIT20(QWidget* owner, int id) : QTextEdit(owner), id_(id) {
  document()->setDefaultFont(blockFont());
  // Linear metrics make the editor break lines where the drawn block does.
  document()->setUseDesignMetrics(true);
  urls_ = new UrlHighlighter(static_cast<QObject*>(this));
  URLSET(true);
  connect(document(), &QTextDocument::undoCommandAdded, this, &RICHEDIT20::noteUndoStep);
  // QTextEdit reports textChanged on contentsChanged, which its own connection hears first:
  // contentsChange comes before it.
  connect(document(), &QTextDocument::contentsChange, this, [this] { value_.reset(); });
  connect(document(), &QTextDocument::contentsChanged, this, [this] { value_.reset(); });
  // Each paragraph keeps what its layout worked out (breaks, shaped glyphs): without it every
  // caret placement, blink and paint works through the whole paragraph again, which a long
  // one makes slow. The change is reported before the layout runs, so it is kept from then.
  connect(document(), &QTextDocument::contentsChange, this, [doc = document()](int from, int, int added) {
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= from + added; b = b.next())
      if (QTextLayout* tl = b.layout()) tl->setCacheEnabled(true);
  });
  applyLook();
}

RICHEDIT20::~RICHEDIT20() = default;

QString RICHEDIT20::VALUE() const {
  if (!value_ || valueFont_ != document()->defaultFont()) {
    value_ = QString::fromLatin1(writeRtf(*document()));
    valueFont_ = document()->defaultFont();
  }
  return *value_;
}

void RICHEDIT20::setVALUE(const QString& value) {
  // A control filled while hidden is polished and given its size at its first show, and
  // each lays its text out anew: done first, a long text is laid out once.
  ensurePolished();
  for (QWidget* w : {static_cast<QWidget*>(this), viewport()}) {
    if (!w->testAttribute(Qt::WA_PendingResizeEvent)) continue;
    w->setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent placed(w->size(), QSize());
    QApplication::sendEvent(w, &placed);
  }
  // A hidden control's text is laid out when it is shown: a long paragraph in a block that the
  // canvas draws meanwhile (Preview Mode) would cost its whole layout for nothing seen. A page
  // without a size lays nothing out.
  if (!isVisible()) {
    const QSizeF page = document()->pageSize();
    if (!page.isNull()) heldPage_ = page;
    document()->setPageSize(QSizeF(0, 0));
  }
  document()->setUndoRedoEnabled(false);
  if (looksLikeRtf(value.left(64).toLatin1())) {
    readRtf(files::toCp1252(value), document());
  } else {
    // Plain text (a new block's is empty) takes the alignment the block was given, so
    // what the user types follows it.
    const Qt::Alignment kept = alignment() & Qt::AlignHorizontal_Mask;
    setPlainText(value);
    alignAll(*document(), kept);
  }
  document()->setUndoRedoEnabled(true);
  if (drawn_) layOutAsDrawn(*document());
  undoNames_.clear();
  setTextCursor(QTextCursor(document()));
}

int RICHEDIT20::UNDO() {
  if (!document()->isUndoAvailable()) return 0;
  undo();
  return 1;
}

void RICHEDIT20::REDO() { redo(); }

int RICHEDIT20::GETREDONAME() const {
  if (!document()->isRedoAvailable()) return 0;
  const size_t next = static_cast<size_t>(document()->availableUndoSteps());
  return next < undoNames_.size() ? undoNames_[next] : UID_UNKNOWN;
}

bool RICHEDIT20::URLSET(bool on) {
  autoUrl_ = on;
  urls_->setDocument(on ? document() : nullptr);
  return on;
}

bool RICHEDIT20::PASTE() {
  CTEXT = VALUE();
  const bool any = canPaste();
  paste();
  return any;
}

CHARFORMAT RICHEDIT20::charFormat(int scope) const {
  const QFont def = document()->defaultFont();
  if (scope == SCF_DEFAULT) return toRecord(QTextCharFormat(), def);
  int from = 0;
  int to = 0;
  const QTextCursor c = textCursor();
  if (scope & SCF_ALL) {
    to = document()->characterCount() - 1;
  } else if (c.hasSelection()) {
    from = c.selectionStart();
    to = c.selectionEnd();
  }
  if (from >= to) return toRecord(currentCharFormat(), def);

  bool first = true;
  CHARFORMAT result;
  for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid() || frag.position() + frag.length() <= from || frag.position() >= to) continue;
      const CHARFORMAT r = toRecord(frag.charFormat(), def);
      if (first) {
        result = r;
        first = false;
      } else {
        result.mask &= sameAttributes(result, r);
      }
    }
  }
  return first ? toRecord(currentCharFormat(), def) : result;
}

bool RICHEDIT20::setCharFormat(const CHARFORMAT& fmt, int scope) {
  const QTextCharFormat f = fromRecord(fmt);
  if (scope == SCF_DEFAULT) {
    QFont def = document()->defaultFont();
    if (fmt.mask & CFM_FACE) def.setFamilies(QStringList{fmt.face});
    if (f.hasProperty(QTextFormat::FontPointSize)) def.setPointSizeF(f.fontPointSize());
    if (fmt.mask & CFM_BOLD) def.setBold(fmt.effects & CFE_BOLD);
    if (fmt.mask & CFM_ITALIC) def.setItalic(fmt.effects & CFE_ITALIC);
    if (fmt.mask & CFM_UNDERLINE) def.setUnderline(fmt.effects & CFE_UNDERLINE);
    if (fmt.mask & CFM_STRIKEOUT) def.setStrikeOut(fmt.effects & CFE_STRIKEOUT);
    document()->setDefaultFont(def);
    return true;
  }
  if (scope & SCF_ALL) {
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(f);
    mergeCurrentCharFormat(f);
    return true;
  }
  if (!(scope & SCF_SELECTION)) return false;
  QTextCursor c = textCursor();
  if (!c.hasSelection() && (scope & SCF_WORD)) {
    c.select(QTextCursor::WordUnderCursor);
    if (c.hasSelection()) c.mergeCharFormat(f);
  }
  mergeCurrentCharFormat(f);  // the selection, or the format typing goes on with
  return true;
}

int RICHEDIT20::ALIGNMENT() const {
  const Qt::Alignment a = alignment() & Qt::AlignHorizontal_Mask;
  if (a & Qt::AlignJustify) return PFA_JUSTIFY;
  if (a & Qt::AlignHCenter) return PFA_CENTER;
  if (a & (Qt::AlignRight | Qt::AlignTrailing)) return PFA_RIGHT;
  return PFA_LEFT;
}

void RICHEDIT20::setALIGNMENT(int alignment) { setAlignment(alignmentOf(alignment)); }

void RICHEDIT20::setBACKGROUNDCOLOR(const QColor& colour) {
  background_ = colour;
  applyLook();
}

void RICHEDIT20::SETEXSTYLE(unsigned style, bool on) {
  exStyle_ = on ? (exStyle_ | style) : (exStyle_ & ~style);
  applyLook();
}

void RICHEDIT20::applyLook() {
  setFrameStyle(exStyle_ & WS_EX_CLIENTEDGE ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
  QPalette pal = viewport()->palette();
  const bool transparent = exStyle_ & WS_EX_TRANSPARENT;
  pal.setColor(QPalette::Base, transparent ? QColor(Qt::transparent)
                                           : (background_.isValid() ? background_ : QColor(Qt::white)));
  viewport()->setPalette(pal);
  viewport()->setAutoFillBackground(!transparent);
  setAutoFillBackground(false);
  viewport()->update();
}

QString RICHEDIT20::SELECTEDTEXT() const {
  QString s = textCursor().selectedText();
  s.replace(QChar::ParagraphSeparator, QChar('\r'));
  return s;
}

bool RICHEDIT20::CANUNDO() const { return document()->isUndoAvailable(); }

void RICHEDIT20::SETFORMAT(const RICHEDIT20& control, QPainter& painter) {
  const int w = control.width() - 2 * kBlockBorder;
  const int h = control.height() - 2 * kBlockBorder;
  if (w <= 0 || h <= 0) return;
  const QRectF box(0, 0, w, h);
  const QColor bg = control.BACKGROUNDCOLOR();
  if (bg.isValid()) painter.fillRect(box, bg);
  const DrawResult r = drawDocument(painter, *control.document(), box);
  if (bg.isValid() && h - r.bottom >= 1) painter.fillRect(QRectF(0, r.bottom, w - 3, h - r.bottom), bg);
}

QPicture RICHEDIT20::GETMETA() const {
  QPicture picture;
  const int w = std::max(0, width() - 2 * kBlockBorder);
  const int h = std::max(0, height() - 2 * kBlockBorder);
  picture.setBoundingRect(QRect(0, 0, w, h));
  QPainter p(&picture);
  p.setBackgroundMode(Qt::TransparentMode);
  p.setPen(QPen(Qt::black, 2));
  SETFORMAT(*this, p);
  p.end();
  return picture;
}

void RICHEDIT20::resizeEvent(QResizeEvent* e) {
  CTEXT = VALUE();
  QTextEdit::resizeEvent(e);
  fitDrawnPage();
}

void RICHEDIT20::showEvent(QShowEvent* e) {
  // A resize while hidden has laid the text out on its own page already.
  if (heldPage_ && document()->pageSize().isNull()) {
    if (drawn_) {
      document()->setPageSize(drawnPage());
      fitDrawnPage();
    } else {
      document()->setPageSize(*heldPage_);
    }
  }
  heldPage_.reset();
  QTextEdit::showEvent(e);
}

void RICHEDIT20::keyPressEvent(QKeyEvent* e) {
  // A block does not scroll: a page is the lines it shows (QTextEdit measures the page in its
  // layout's units against the viewport's pixels, which moves one line).
  const bool down = e->matches(QKeySequence::MoveToNextPage) || e->matches(QKeySequence::SelectNextPage);
  const bool up = e->matches(QKeySequence::MoveToPreviousPage) || e->matches(QKeySequence::SelectPreviousPage);
  if (drawn_ && (up || down)) {
    const bool select = e->matches(QKeySequence::SelectNextPage) || e->matches(QKeySequence::SelectPreviousPage);
    const int lines = std::max(1, shownLines().lines);
    moveByLines(down ? lines : -lines, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    e->accept();
    return;
  }
  // A paragraph longer than the start laid out has no lines of its own for Qt to move through
  // (they are given when the layout is made, so it is made first).
  const auto lineless = [this] {
    if (!drawn_ || !shown_->laid()) return false;
    const QTextLayout* tl = textCursor().block().layout();
    return tl && tl->lineCount() == 0;
  };
  const bool lineDown = e->matches(QKeySequence::MoveToNextLine) || e->matches(QKeySequence::SelectNextLine);
  const bool lineUp = e->matches(QKeySequence::MoveToPreviousLine) || e->matches(QKeySequence::SelectPreviousLine);
  if ((lineDown || lineUp) && lineless()) {
    const bool select = e->matches(QKeySequence::SelectNextLine) || e->matches(QKeySequence::SelectPreviousLine);
    moveByLines(lineDown ? 1 : -1, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    e->accept();
    return;
  }
  // Nor a line for Home and End to keep to: Qt's own would go to the paragraph's ends, out of
  // the lines shown.
  const bool home = e->matches(QKeySequence::MoveToStartOfLine) || e->matches(QKeySequence::SelectStartOfLine);
  const bool end = e->matches(QKeySequence::MoveToEndOfLine) || e->matches(QKeySequence::SelectEndOfLine);
  if ((home || end) && lineless()) {
    const bool select = e->matches(QKeySequence::SelectStartOfLine) || e->matches(QKeySequence::SelectEndOfLine);
    if (moveInLine(end, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor)) {
      e->accept();
      return;
    }
  }
  // A new paragraph takes the format of the one it breaks, also after an empty one: Qt's own
  // Return on an empty paragraph resets its alignment and font instead of making a line.
  if (e->matches(QKeySequence::InsertParagraphSeparator) && !isReadOnly() &&
      (textInteractionFlags() & Qt::TextEditable)) {
    action_ = UID_TYPING;
    QTextCursor c = textCursor();
    c.insertBlock(c.blockFormat(), c.charFormat());
    setTextCursor(c);
    ensureCursorVisible();
    action_ = UID_UNKNOWN;
    e->accept();
    return;
  }
  if (e->matches(QKeySequence::Paste)) action_ = UID_PASTE;
  else if (e->matches(QKeySequence::Cut)) action_ = UID_CUT;
  else if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) action_ = UID_DELETE;
  else if (!e->text().isEmpty()) action_ = UID_TYPING;
  QTextEdit::keyPressEvent(e);
  action_ = UID_UNKNOWN;
}

void RICHEDIT20::insertFromMimeData(const QMimeData* source) {
  const int was = action_;
  if (action_ == UID_UNKNOWN) action_ = UID_PASTE;
  QTextEdit::insertFromMimeData(source);
  action_ = was;
}

void RICHEDIT20::dropEvent(QDropEvent* e) {
  action_ = UID_DRAGDROP;
  if (drawn_) {
    QDropEvent m(placement().toLayout(e->position()), e->possibleActions(), e->mimeData(), e->buttons(),
                 e->modifiers());
    QTextEdit::dropEvent(&m);
    e->setDropAction(m.dropAction());
    e->setAccepted(m.isAccepted());
  } else {
    QTextEdit::dropEvent(e);
  }
  action_ = UID_UNKNOWN;
}

namespace {

// A mouse event at `e`'s place in the layout shown as drawn, for QTextEdit, which takes
// positions in its viewport for positions in its layout.
template <typename Placement>
std::unique_ptr<QMouseEvent> laidEvent(const QMouseEvent& e, const Placement& at) {
  auto m = std::make_unique<QMouseEvent>(e.type(), at.toLayout(e.position()), e.scenePosition(), e.globalPosition(),
                                         e.button(), e.buttons(), e.modifiers(), e.pointingDevice());
  m->setTimestamp(e.timestamp());
  m->setAccepted(e.isAccepted());
  return m;
}

}  // namespace

void RICHEDIT20::showAsDrawn() {
  if (drawn_) return;
  drawn_ = true;
  setWordWrapMode(kDrawnWrap);
  // Laid out as the drawing lays it out, only as far as the block shows: Qt's own layout would
  // lay out the whole text, which for a long paragraph takes minutes.
  shown_ = new ShownLayout(document());
  document()->setDocumentLayout(shown_);
  layOutAsDrawn(*document());
  // QTextEdit lays its text out as wide as this; fitDrawnPage gives the exact width after it.
  setLineWrapMode(QTextEdit::FixedPixelWidth);
  setLineWrapColumnOrWidth(qRound(drawnPage().width()));
  fitDrawnPage();
  // QTextEdit repaints what changed at its place in layout units, which are not its pixels:
  // the control repaints whole (a block is small).
  QWidget* port = viewport();
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::update, port, [this, port] {
    port->update();
    emit shownChanged();
  });
  connect(this, &QTextEdit::selectionChanged, port, [port] { port->update(); });
  connect(this, &QTextEdit::cursorPositionChanged, this, &RICHEDIT20::restartCaret);
  connect(this, &QTextEdit::textChanged, this, &RICHEDIT20::restartCaret);
  blink_ = new QTimer(this);
  connect(blink_, &QTimer::timeout, this, [this] {
    caretOn_ = !caretOn_;
    viewport()->update();
  });
  restartCaret();
}

QSizeF RICHEDIT20::drawnPage() const {
  return {std::max<qreal>(0, layoutLength(width() - 2 * kBlockBorder, logicalDpiX())), -1};
}

void RICHEDIT20::fitDrawnPage() {
  if (!drawn_) return;
  const QSizeF page = drawnPage();
  // A hidden control keeps its page without a size until it is shown.
  if (document()->pageSize().isNull() && !isVisible()) {
    heldPage_ = page;
    return;
  }
  if (lineWrapColumnOrWidth() != qRound(page.width())) setLineWrapColumnOrWidth(qRound(page.width()));
  if (document()->pageSize() != page) document()->setPageSize(page);
  shown_->setBox(QSizeF(std::max(0, width() - 2 * kBlockBorder), std::max(0, height() - 2 * kBlockBorder)),
                 logicalDpiX(), logicalDpiY());
}

RICHEDIT20::Placement RICHEDIT20::placement() const {
  Placement p;
  p.origin = QPointF(kBlockBorder, kBlockBorder) - QPointF(viewport()->mapTo(this, QPoint(0, 0)));
  p.scaleX = 1 / layoutLength(1, logicalDpiX());
  p.scaleY = 1 / layoutLength(1, logicalDpiY());
  return p;
}

DrawResult RICHEDIT20::shownLines() const {
  const LaidText* laid = drawn_ ? shown_->laid() : nullptr;
  if (!laid) return {};
  DrawResult r = laid->result();
  r.bottom += placement().origin.y();
  return r;
}

bool RICHEDIT20::holdsMore() const { return drawn_ && shown_->holdsMore(); }

QRect RICHEDIT20::pastEdgesArea() const {
  const QRect r = geometry();
  return r.adjusted(-r.width(), -r.height(), r.width(), r.height());
}

void RICHEDIT20::paintPastEdges(QPainter& painter) const {
  const LaidText* laid = drawn_ && !isHidden() ? shown_->laid() : nullptr;
  if (!laid || laid->result().lines == 0) return;
  painter.save();
  // The control paints inside its viewport; the ink over its frame is drawn here as well.
  const QRect port(viewport()->mapTo(parentWidget(), QPoint(0, 0)), viewport()->size());
  painter.setClipRegion(QRegion(pastEdgesArea()).subtracted(QRegion(port)), Qt::IntersectClip);
  // The text stands the border inside the control, at the resolution it was laid out for.
  laid->draw(painter, QPointF(geometry().topLeft()) + QPointF(kBlockBorder, kBlockBorder));
  painter.restore();
}

void RICHEDIT20::restartCaret() {
  if (!blink_) return;
  caretOn_ = true;
  const int flash = QApplication::cursorFlashTime();
  if (hasFocus() && flash > 0) blink_->start(flash / 2);
  else blink_->stop();
  viewport()->update();
}

namespace {

// The line of the laid-out document `laid` that holds `position`, with its paragraph; none when
// the position lies past the lines laid out.
struct LaidLine {
  QTextBlock block;
  QTextLine line;
};
std::optional<LaidLine> laidLine(const QTextDocument& laid, int position) {
  const QTextBlock b = laid.findBlock(position);
  const QTextLayout* tl = b.isValid() ? b.layout() : nullptr;
  if (!tl || position - b.position() >= b.length()) return std::nullopt;
  const QTextLine line = tl->lineForTextPosition(position - b.position());
  if (!line.isValid()) return std::nullopt;
  return LaidLine{b, line};
}

// The caret at `position` as the laid-out document `laid` places it (layout units), when its
// line is laid out.
std::optional<QRectF> caretPlace(const QTextDocument& laid, int position) {
  const std::optional<LaidLine> in = laidLine(laid, position);
  if (!in) return std::nullopt;
  const QPointF at = in->block.layout()->position();
  return QRectF(at.x() + in->line.cursorToX(position - in->block.position()), at.y() + in->line.y(), 0,
                in->line.height());
}

}  // namespace

void RICHEDIT20::moveByLines(int count, QTextCursor::MoveMode mode) {
  const LaidText* laid = shown_->laid();
  if (!laid || count == 0) return;
  const QTextDocument& made = laid->laidDocument();
  QTextCursor c = textCursor();
  const std::optional<LaidLine> from = laidLine(made, c.position());
  if (!from) return;
  QTextBlock b = from->block;
  int i = from->line.lineNumber();
  const qreal x = from->line.cursorToX(c.position() - b.position());
  // Through the lines laid out, from paragraph to paragraph; it stops at the first or the last.
  for (int step = count > 0 ? 1 : -1; count != 0; count -= step) {
    int next = i + step;
    QTextBlock in = b;
    while (in.isValid() && in.layout() && (next < 0 || next >= in.layout()->lineCount())) {
      in = step > 0 ? in.next() : in.previous();
      next = !in.isValid() || !in.layout() ? 0 : step > 0 ? 0 : in.layout()->lineCount() - 1;
      if (in.isValid() && in.layout() && in.layout()->lineCount() == 0) in = QTextBlock();
    }
    if (!in.isValid() || !in.layout()) break;
    b = in;
    i = next;
  }
  c.setPosition(b.position() + b.layout()->lineAt(i).xToCursor(x), mode);
  setTextCursor(c);
}

bool RICHEDIT20::moveInLine(bool toEnd, QTextCursor::MoveMode mode) {
  const LaidText* laid = shown_->laid();
  QTextCursor c = textCursor();
  const std::optional<LaidLine> in = laid ? laidLine(laid->laidDocument(), c.position()) : std::nullopt;
  if (!in) return false;
  int to = in->block.position() + in->line.textStart();
  if (toEnd && in->line.textLength() > 0) {
    to += in->line.textLength();
    // A line broken after a space ends before it, as Qt's own End ends it.
    const int last = in->line.textStart() + in->line.textLength() - 1;
    if (in->line.lineNumber() < in->block.layout()->lineCount() - 1 && in->block.text().at(last).isSpace()) --to;
  }
  c.setPosition(std::min(to, document()->characterCount() - 1), mode);
  setTextCursor(c);
  return true;
}

std::optional<QRect> RICHEDIT20::shownCaret(int position) const {
  const LaidText* laid = shown_->laid();
  const std::optional<QRectF> caret = laid ? caretPlace(laid->laidDocument(), position) : std::nullopt;
  if (!caret) return std::nullopt;
  const QRectF r = placement().toViewport(*caret);
  return QRect(qRound(r.x()), qRound(r.y()), 1, qRound(r.height()));
}

void RICHEDIT20::paintHoldsMore(QPainter& p) const {
  // A small triangle pointing down at the middle of the frame's bottom edge, on the screen only.
  const QRect port = viewport()->rect();
  const int half = std::clamp(port.height() / 4, 2, 5);
  const QPointF tip(port.center().x() + 0.5, port.bottom() + 1);
  const QPointF corners[] = {tip, tip + QPointF(-half, -half), tip + QPointF(half, -half)};
  p.save();
  p.resetTransform();
  p.setClipping(false);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(kHoldsMoreColour);
  p.drawPolygon(corners, 3);
  p.restore();
}

void RICHEDIT20::paintEvent(QPaintEvent* e) {
  if (!drawn_) {
    QTextEdit::paintEvent(e);
    return;
  }
  const LaidText* laid = shown_->laid();
  if (!laid) return;
  const DrawResult& shown = laid->result();
  QPainter p(viewport());
  const bool more = shown_->holdsMore();
  if (shown.lines == 0) {
    if (more) paintHoldsMore(p);
    return;
  }
  const Placement at = placement();
  p.translate(at.origin);
  p.scale(at.scaleX, at.scaleY);
  // As the drawing cuts it: below the last whole line, and nowhere at the sides.
  const qreal width = document()->pageSize().width(), bottom = shown.bottom / at.scaleY;
  const QRectF clip(-width, -bottom, 3 * width, 2 * bottom);
  p.setClipRect(clip, Qt::IntersectClip);
  QAbstractTextDocumentLayout::PaintContext ctx;
  ctx.clip = clip;
  ctx.palette = palette();
  // Its text in the colours it prints in, also while the control is disabled (Select Mode): a
  // greyed text would fade into a picture beneath it, where the paper shows it plainly.
  ctx.palette.setCurrentColorGroup(QPalette::Active);
  const bool editable = textInteractionFlags() & Qt::TextEditable;
  // The caret is drawn below, on whole pixels, and only on a line shown.
  ctx.cursorPosition = -1;
  for (const ExtraSelection& extra : extraSelections()) ctx.selections.append({extra.cursor, extra.format});
  if (textCursor().hasSelection()) {
    QAbstractTextDocumentLayout::Selection selection;
    selection.cursor = textCursor();
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    selection.format.setBackground(palette().brush(group, QPalette::Highlight));
    selection.format.setForeground(palette().brush(group, QPalette::HighlightedText));
    QStyleOption option;
    option.initFrom(this);
    if (style()->styleHint(QStyle::SH_RichText_FullWidthSelection, &option, this))
      selection.format.setProperty(QTextFormat::FullWidthSelection, true);
    ctx.selections.append(selection);
  }
  document()->documentLayout()->draw(&p, ctx);
  if (more) paintHoldsMore(p);
  if (!hasFocus() || !editable || !caretOn_) return;
  // Only on a line shown.
  const std::optional<QRectF> caret = caretPlace(laid->laidDocument(), textCursor().position());
  if (caret && caret->bottom() <= bottom * (1 + 1e-6)) {
    p.resetTransform();
    p.setClipping(false);
    p.fillRect(*shownCaret(textCursor().position()), palette().text());
  }
}

bool RICHEDIT20::event(QEvent* e) {
  // QTextEdit opens a menu asked for from the keyboard at its caret as it reckons it, in its
  // layout's units: a control shown as drawn opens it at the caret on the screen, and inside
  // the block for a caret past the lines it shows.
  if (drawn_ && e->type() == QEvent::ContextMenu &&
      static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Keyboard) {
    const QRect inside = viewport()->rect();
    const QPoint caret = viewportCursorRect().center();
    const QPoint at(std::clamp(caret.x(), inside.left(), inside.right()),
                    std::clamp(caret.y(), inside.top(), inside.bottom()));
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at),
                           static_cast<QContextMenuEvent*>(e)->modifiers());
    menu.setAccepted(e->isAccepted());
    const bool result = QAbstractScrollArea::event(&menu);
    e->setAccepted(menu.isAccepted());
    return result;
  }
  return QTextEdit::event(e);
}

void RICHEDIT20::mousePressEvent(QMouseEvent* e) {
  if (!drawn_) {
    QTextEdit::mousePressEvent(e);
    return;
  }
  const std::unique_ptr<QMouseEvent> m = laidEvent(*e, placement());
  // QTextEdit starts dragging a selection once the mouse has moved as far in layout units as the
  // drag distance is in pixels: the moves wait until it has moved that far on the screen.
  const QTextCursor c = QTextEdit::cursorForPosition(m->position().toPoint());
  const QTextCursor sel = textCursor();
  heldPress_.reset();
  if (e->button() == Qt::LeftButton && sel.hasSelection() && c.position() >= sel.selectionStart() &&
      c.position() <= sel.selectionEnd())
    heldPress_ = e->position().toPoint();
  QTextEdit::mousePressEvent(m.get());
  e->setAccepted(m->isAccepted());
}

void RICHEDIT20::mouseMoveEvent(QMouseEvent* e) {
  if (!drawn_) {
    QTextEdit::mouseMoveEvent(e);
    return;
  }
  if (heldPress_) {
    if ((e->position().toPoint() - *heldPress_).manhattanLength() < QApplication::startDragDistance()) return;
    heldPress_.reset();
  }
  const std::unique_ptr<QMouseEvent> m = laidEvent(*e, placement());
  QTextEdit::mouseMoveEvent(m.get());
  e->setAccepted(m->isAccepted());
}

void RICHEDIT20::mouseReleaseEvent(QMouseEvent* e) {
  if (!drawn_) {
    QTextEdit::mouseReleaseEvent(e);
    return;
  }
  heldPress_.reset();
  const std::unique_ptr<QMouseEvent> m = laidEvent(*e, placement());
  QTextEdit::mouseReleaseEvent(m.get());
  e->setAccepted(m->isAccepted());
}

void RICHEDIT20::mouseDoubleClickEvent(QMouseEvent* e) {
  if (!drawn_) {
    QTextEdit::mouseDoubleClickEvent(e);
    return;
  }
  const std::unique_ptr<QMouseEvent> m = laidEvent(*e, placement());
  QTextEdit::mouseDoubleClickEvent(m.get());
  e->setAccepted(m->isAccepted());
}

void RICHEDIT20::dragMoveEvent(QDragMoveEvent* e) {
  if (!drawn_) {
    QTextEdit::dragMoveEvent(e);
    return;
  }
  QDragMoveEvent m(placement().toLayout(e->position()).toPoint(), e->possibleActions(), e->mimeData(),
                   e->buttons(), e->modifiers());
  QTextEdit::dragMoveEvent(&m);
  e->setDropAction(m.dropAction());
  e->setAccepted(m.isAccepted());
}

void RICHEDIT20::focusInEvent(QFocusEvent* e) {
  QTextEdit::focusInEvent(e);
  restartCaret();
}

void RICHEDIT20::focusOutEvent(QFocusEvent* e) {
  QTextEdit::focusOutEvent(e);
  restartCaret();
}

void RICHEDIT20::scrollContentsBy(int dx, int dy) {
  // A block shown as drawn does not scroll: its text stands from its top, as it prints.
  if (!drawn_) QTextEdit::scrollContentsBy(dx, dy);
}

void RICHEDIT20::timerEvent(QTimerEvent* e) {
  // QTextEdit's own timer scrolls while a drag leaves the viewport, which it judges by positions
  // in layout units: a block shown as drawn does not scroll.
  if (!drawn_) QTextEdit::timerEvent(e);
}

QRect RICHEDIT20::viewportCursorRect() const { return viewportCursorRect(textCursor()); }

QRect RICHEDIT20::viewportCursorRect(const QTextCursor& cursor) const {
  if (!drawn_) return QTextEdit::cursorRect(cursor);
  if (const std::optional<QRect> caret = shownCaret(cursor.position())) return *caret;
  // Past the lines laid out: where the layout puts what follows them.
  return placement().toViewport(QRectF(QTextEdit::cursorRect(cursor))).toAlignedRect();
}

QTextCursor RICHEDIT20::viewportCursorForPosition(const QPoint& pos) const {
  return QTextEdit::cursorForPosition(drawn_ ? placement().toLayout(pos).toPoint() : pos);
}

QString RICHEDIT20::viewportAnchorAt(const QPoint& pos) const {
  return QTextEdit::anchorAt(drawn_ ? placement().toLayout(pos).toPoint() : pos);
}

QVariant RICHEDIT20::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (drawn_ && (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle)) {
    QTextCursor at = textCursor();
    if (query == Qt::ImAnchorRectangle) at.setPosition(at.anchor());
    return QRectF(viewportCursorRect(at));
  }
  return QTextEdit::inputMethodQuery(query);
}

void RICHEDIT20::noteUndoStep() {
  const int steps = document()->availableUndoSteps();
  undoNames_.resize(static_cast<size_t>(std::max(0, steps - 1)));
  undoNames_.push_back(action_);
}

}  // namespace richedit
