#include "render/richblocks.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include "render/blocklayouts.h"
#include "merge/mergetokens.h"
#include "richtext/render.h"
#include "richtext/valuedocument.h"

namespace designers {

namespace {

using layouts::Descriptor;

int plainAlignment(const Descriptor& d) {
  const char a = d.at(72);
  return a == 'R' ? richedit::PFA_RIGHT : a == 'C' ? richedit::PFA_CENTER : richedit::PFA_LEFT;
}

bool isAddressField(const Descriptor& d) { return d.at(72) == 'M'; }

struct Inside {
  QSizeF size;
  qreal dpiX = 96, dpiY = 96;
};

// The block's frame around its lines: the text starts inside the border, the background (if
// any) fills the box and again below the last whole line.
template <typename Lines>
void drawBlock(QPainter& dc, const QRect& box, const Descriptor& d, Lines lines) {
  constexpr int border = richedit::kBlockBorder;
  const int w = box.width() - 2 * border, h = box.height() - 2 * border;
  if (w <= 0 || h <= 0) return;
  Inside in;
  in.size = QSizeF(w, h);
  if (const QPaintDevice* device = dc.device()) {
    in.dpiX = device->logicalDpiX();
    in.dpiY = device->logicalDpiY();
  }
  const QColor bg = d.backgroundColour().value_or(QColor());
  dc.save();
  dc.translate(box.topLeft() + QPoint(border, border));
  if (bg.isValid()) dc.fillRect(QRectF(0, 0, w, h), bg);
  const richedit::DrawResult r = lines(in);
  if (bg.isValid() && h - r.bottom >= 1) dc.fillRect(QRectF(0, r.bottom, w - 3, h - r.bottom), bg);
  dc.restore();
}

// A document made for this one drawing, laid out where it stands.
void drawOwn(QPainter& dc, const QRect& box, const Descriptor& d, QTextDocument& doc) {
  drawBlock(dc, box, d, [&](const Inside& in) {
    return richedit::drawScratchDocument(dc, doc, QRectF(QPointF(0, 0), in.size), in.dpiX, in.dpiY);
  });
}

// A block that is the same on every copy: laid out once in a print run, else for this drawing.
void drawFixed(QPainter& dc, const layouts::Slot& slot, const QRect& box, const CopyContext& copy, bool closeBlankLines,
               bool drawEmpty) {
  const Descriptor& d = slot.descriptor;
  const int align = plainAlignment(d);
  if (copy.layouts) {
    if (!drawEmpty && copy.layouts->text(slot.text, align, closeBlankLines).document->isEmpty()) return;
    drawBlock(dc, box, d, [&](const Inside& in) {
      return copy.layouts->laid(slot.text, align, closeBlankLines, in.size, in.dpiX, in.dpiY).draw(dc, QPointF(0, 0));
    });
    return;
  }
  BlockLayouts::Text t = readBlockText(slot.text, align, closeBlankLines);
  if (!drawEmpty && t.document->isEmpty()) return;
  drawOwn(dc, box, d, *t.document);
}

}  // namespace

void drawRichBlockSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, const CopyContext& copy) {
  drawFixed(dc, slot, box, copy, false, false);
}

void drawMergeBlockSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, const CopyContext& copy) {
  const Descriptor& d = slot.descriptor;
  const bool address = isAddressField(d);
  const merge::MergeRec record =
      copy.record ? merge::MergeRec::fromRecord(*copy.record) : merge::MergeRec();
  const int align = plainAlignment(d);
  if (!copy.layouts) {
    // Read for this drawing only: merged or not, the document is this drawing's own.
    BlockLayouts::Text own = readBlockText(slot.text, align, false);
    if (!record.isEmpty() && own.hasMergeToken) merge::MERGEDOCUMENT(*own.document, record);
    if (address) REMOVEBLANKLINES(*own.document);
    drawOwn(dc, box, d, *own.document);
    return;
  }
  const BlockLayouts::Text& source = copy.layouts->text(slot.text, align, false);
  if (record.isEmpty() || !source.hasMergeToken) {
    // The same on every copy. Unlike other kinds, an empty block is drawn too: its background shows.
    drawFixed(dc, slot, box, copy, address, true);
    return;
  }
  // This copy's address goes into the block's own document, laid out where it stands.
  QTextDocument& shown = source.mergedInPlace(record, address);
  drawOwn(dc, box, d, shown);
}

}  // namespace designers
