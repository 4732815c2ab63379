#pragma once
// Drawing rich text into a box on any painter, as a format-range drawing does:
// the box is measured in physical units from the target's resolution, the
// text laid out in twips with font sizes in points and linear (unhinted)
// metrics, and only the whole lines that fit the box are drawn. So a block
// breaks its lines at the same words on a 96 dpi screen, a 1200 dpi printer
// and in a recording played at either.

#include <QAbstractTextDocumentLayout>
#include <QList>
#include <QRectF>
#include <QTextOption>

#include <memory>

#include "richtext/drawresult.h"

class QPainter;
class QTextDocument;

namespace richedit {

// A block's text stands this many pixels inside each of its edges.
inline constexpr int kBlockBorder = 3;

// Layout units in `pixels` at `dpi` pixels per inch.
qreal layoutLength(qreal pixels, qreal dpi);

// How a block breaks its lines: after a word, and inside a word wider than the line where it no
// longer fits, so that no word runs out of its block. A drawing fits its lines by the advances of
// their letters: the ink of a last letter past the line (an italic's curl) moves nothing down.
inline constexpr QTextOption::WrapMode kDrawnWrap = QTextOption::WrapAtWordBoundaryOrAnywhere;

// Sets `doc` up to be laid out as a drawing lays a block's text out: in layout units, with no
// margin, linear metrics and lines broken as kDrawnWrap breaks them. Its width (the box's
// layoutLength) is the caller's. An editor that shows its own document laid out so, scaled to
// its pixels, shows the lines a drawing of it shows.
void layOutAsDrawn(QTextDocument& doc);

// The whole lines of a document set up and given its width so that a box `height` pixels high at
// `dpiY` shows: those a drawing draws. `bottom` in those pixels from the box top.
DrawResult wholeLines(const QTextDocument& doc, qreal height, qreal dpiY);

// box is in the painter's coordinates, which are taken to be pixels of dpiX
// by dpiY per inch; 0 takes the resolution of the painter's device. Characters
// without a colour of their own are drawn black. The document is not changed.
// Nothing is drawn below the last whole line. A line that fits in the box's width is drawn
// whole, its glyphs' overhang too; one that does not (a glyph wider than the box) is cut at
// the edge of the block the box stands in, kBlockBorder of the painter's pixels wider on
// each side.
DrawResult drawDocument(QPainter& painter, const QTextDocument& doc, const QRectF& box, qreal dpiX = 0,
                        qreal dpiY = 0);

// The same on a document made for this one drawing: it is laid out where it stands (its
// margin, metrics and width are changed) instead of in a copy of its own.
DrawResult drawScratchDocument(QPainter& painter, QTextDocument& doc, const QRectF& box, qreal dpiX = 0,
                               qreal dpiY = 0);

// A document laid out once for a box size and resolution, drawn as often as wanted: a
// block that prints unchanged on every copy is laid out for the first one only.
class LaidText {
 public:
  // `doc` copied and laid out in a box of `size` (painter pixels at dpiX by dpiY).
  LaidText(const QTextDocument& doc, const QSizeF& size, qreal dpiX, qreal dpiY);
  // A document made for this one drawing, laid out where it stands and kept.
  LaidText(std::unique_ptr<QTextDocument> scratch, const QSizeF& size, qreal dpiX, qreal dpiY);
  ~LaidText();
  LaidText(LaidText&&) noexcept;
  LaidText& operator=(LaidText&&) noexcept;

  // Which lines the box shows (`bottom` measured from the box top).
  const DrawResult& result() const;
  // The document laid out: a copy of the start of the text (the whole text when short), at the
  // same positions, laid out in layout units. An editor shows, places its caret and finds the
  // places pressed in these lines.
  const QTextDocument& laidDocument() const;
  // Draws the laid-out document as its layout draws it, in layout units, as an editor showing it
  // does.
  void drawLines(QPainter& painter, const QAbstractTextDocumentLayout::PaintContext& context) const;
  // Draws the lines into the box whose top-left corner is `topLeft`; the result with
  // `bottom` in painter coordinates.
  DrawResult draw(QPainter& painter, const QPointF& topLeft) const;

 private:
  struct Data;
  std::unique_ptr<Data> d_;
};

// The same layout without drawing: which lines would be drawn.
DrawResult measureDocument(const QTextDocument& doc, const QRectF& box, qreal dpiX, qreal dpiY);

}  // namespace richedit
