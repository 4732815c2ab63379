#include "richedit/shownlayout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace richedit {

ShownLayout::ShownLayout(QTextDocument* doc) : QAbstractTextDocumentLayout(doc) {}

ShownLayout::~ShownLayout() = default;

void ShownLayout::setBox(const QSizeF& size, qreal dpiX, qreal dpiY) {
  if (size == box_ && dpiX == dpiX_ && dpiY == dpiY_) return;
  box_ = size;
  dpiX_ = dpiX;
  dpiY_ = dpiY;
  laid_.reset();
  emit update();
}

const LaidText* ShownLayout::laid() const {
  // Copying the text to lay it out moves cursors in it, which ask here where its paragraphs stand.
  if (box_.isEmpty() || laying_) return nullptr;
  if (!laid_) {
    laying_ = true;
    laid_.emplace(*document(), box_, dpiX_, dpiY_);
    giveLines();
    laying_ = false;
  }
  return &*laid_;
}

bool ShownLayout::holdsMore() const {
  const LaidText* l = laid();
  return l && l->result().endPosition < document()->characterCount() - 1;
}

namespace {

// Lays `to` out in the lines `from` was given (the same text, to the same widths and places);
// false, leaving it without lines, where a line breaks elsewhere.
bool copyLines(const QTextLayout& from, QTextLayout& to) {
  QTextOption option = from.textOption();
  to.setTextOption(option);
  to.beginLayout();
  bool same = true;
  for (int i = 0; i < from.lineCount() && same; ++i) {
    const QTextLine made = from.lineAt(i);
    QTextLine line = to.createLine();
    if (!line.isValid()) break;
    line.setLeadingIncluded(true);
    line.setLineWidth(made.width());
    // The layout that made `from` broke a word wider than the line anywhere, and fitted a line
    // wider for an overhang at word boundaries only.
    if (option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere) {
      for (const QTextOption::WrapMode mode : {QTextOption::WordWrap, QTextOption::WrapAnywhere}) {
        if (line.textLength() == made.textLength()) break;
        QTextOption other = option;
        other.setWrapMode(mode);
        to.setTextOption(other);
        line.setLineWidth(made.width());
        to.setTextOption(option);
      }
    }
    same = line.textStart() == made.textStart() && line.textLength() == made.textLength();
    line.setPosition(made.position());
  }
  to.endLayout();
  to.setPosition(from.position());
  if (!same || to.lineCount() != from.lineCount()) to.clearLayout();
  return same;
}

}  // namespace

void ShownLayout::giveLines() const {
  const QTextDocument& made = laid_->laidDocument();
  QTextBlock own = document()->begin();
  // Each paragraph the drawing laid out whole, as long as they all are.
  for (QTextBlock b = made.begin(); b.isValid() && own.isValid(); b = b.next(), own = own.next()) {
    if (b.position() != own.position() || b.length() != own.length() || !b.layout() || !own.layout()) break;
    if (!copyLines(*b.layout(), *own.layout())) break;
  }
  // The others keep no lines from an earlier layout.
  for (; own.isValid(); own = own.next())
    if (own.layout() && own.layout()->lineCount() > 0) own.layout()->clearLayout();
}

void ShownLayout::draw(QPainter* painter, const PaintContext& context) {
  if (const LaidText* l = laid()) l->drawLines(*painter, context);
}

int ShownLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const {
  const LaidText* l = laid();
  if (!l) return accuracy == Qt::ExactHit ? -1 : 0;
  const int at = l->laidDocument().documentLayout()->hitTest(point, accuracy);
  return at < 0 ? at : std::min(at, document()->characterCount() - 1);
}

int ShownLayout::pageCount() const { return 1; }

QSizeF ShownLayout::documentSize() const {
  const LaidText* l = laid();
  return l ? l->laidDocument().documentLayout()->documentSize() : QSizeF();
}

QRectF ShownLayout::frameBoundingRect(QTextFrame*) const { return {QPointF(0, 0), documentSize()}; }

QRectF ShownLayout::blockBoundingRect(const QTextBlock& block) const {
  const LaidText* l = laid();
  if (!l || !block.isValid()) return {};
  const QTextBlock made = l->laidDocument().findBlock(block.position());
  // A paragraph past the start laid out stands below it.
  if (!made.isValid() || made.position() != block.position()) return {QPointF(0, documentSize().height()), QSizeF()};
  const QTextLayout* tl = made.layout();
  QRectF r = tl->boundingRect();
  r.moveTopLeft(tl->position());
  return r;
}

void ShownLayout::documentChanged(int, int, int) {
  // Laid out again when next asked: an edit made in several steps is laid out once.
  laid_.reset();
  emit update();
}

}  // namespace richedit
