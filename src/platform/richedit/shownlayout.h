#pragma once
// The layout of an editor that shows its text as a drawing of its block does: only what the
// block can show is laid out, by the drawing's own code (richtext's LaidText), however long the
// text is. The whole text stays in the document; what lies past the block is kept, edited and
// saved, only not laid out, as a drawing does not lay it out either.
//
// The document's own paragraph layouts, which Qt's cursor moves and caret rectangle read, are
// given the lines the drawing made for every paragraph it laid out whole. A paragraph longer
// than the start a drawing lays out keeps no lines of its own: working out even one line of its
// own layout goes through all its text.

#include <QAbstractTextDocumentLayout>
#include <QSizeF>

#include <optional>

#include "richtext/render.h"

namespace richedit {

class ShownLayout : public QAbstractTextDocumentLayout {
  Q_OBJECT
 public:
  explicit ShownLayout(QTextDocument* doc);
  ~ShownLayout() override;

  // The box the text is shown in: its size in pixels at dpiX by dpiY. Nothing is laid out
  // before one is given.
  void setBox(const QSizeF& size, qreal dpiX, qreal dpiY);

  // The text laid out for the box as a drawing lays it out; null while there is no box.
  const LaidText* laid() const;
  // Whether text (a line, even an empty one) lies past the last whole line the box shows.
  bool holdsMore() const;

  void draw(QPainter* painter, const PaintContext& context) override;
  int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
  int pageCount() const override;
  QSizeF documentSize() const override;
  QRectF frameBoundingRect(QTextFrame* frame) const override;
  QRectF blockBoundingRect(const QTextBlock& block) const override;

 protected:
  void documentChanged(int from, int charsRemoved, int charsAdded) override;

 private:
  void giveLines() const;

  QSizeF box_;
  qreal dpiX_ = 96, dpiY_ = 96;
  mutable std::optional<LaidText> laid_;
  mutable bool laying_ = false;
};

}  // namespace richedit
