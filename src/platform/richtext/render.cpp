#include "richtext/render.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <QGlyphRun>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "draw/picturerun.h"
#include "draw/recording.h"
#include "draw/runmemo.h"

namespace richedit {

namespace {

// A paint device that only answers resolution questions, so the document can
// be laid out for any resolution without an image or a printer of that size.
class MetricsDevice : public QPaintDevice {
 public:
  explicit MetricsDevice(int dpi) : dpi_(dpi) {}
  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return dpi_;
      case PdmWidth:
      case PdmHeight: return 1 << 24;
      case PdmWidthMM:
      case PdmHeightMM: return static_cast<int>((1LL << 24) * 254 / (10LL * dpi_));
      case PdmNumColors: return 1 << 24;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  int dpi_;
};

// Layout happens in twips, a physical unit in which every half-point font
// size is a whole number of units. Laying out on the target's own pixel grid
// would round font sizes to whole pixels (14 pt is 19 px at 96 dpi, 1.8 %
// wider than at 1200 dpi) and move line breaks between screen and printer.
constexpr int kLayoutDpi = 1440;

// One device serves every layout: a document laid out where it stands keeps pointing at it.
MetricsDevice& layoutDevice() {
  static MetricsDevice device(kLayoutDpi);
  return device;
}

struct Laid {
  std::unique_ptr<QTextDocument> copy;  // none when the caller's document is laid out
  QTextDocument* doc = nullptr;
  qreal scaleX = 1;  // from layout units to painter pixels
  qreal scaleY = 1;
  qreal width = 0;   // box size in layout units
  qreal height = 0;
  qreal bottom = 0;  // of the last whole line, in layout units
  qreal lifted = 0;  // how far paragraphs moved up when their lines were fitted by advances
  DrawResult result;
  // The rows of the lines drawn that do not fit in the width, in layout units (see rowsCut).
  std::vector<QRectF> cut;
};

// The whole lines of a laid-out document that a box `height` layout units high shows, from the
// first: a line that does not fit ends them, so a taller line never shows below a cut one.
struct Counted {
  DrawResult result;  // bottom not set
  qreal bottom = 0;   // of the last whole line, in layout units
  bool full = false;  // a line did not fit
  bool moreAfter = false;  // another line follows the one that did not fit
};

Counted countWholeLines(const QTextDocument& doc, qreal height) {
  Counted c;
  const qreal slack = 1e-6 * std::max<qreal>(1, height);
  QAbstractTextDocumentLayout* layout = doc.documentLayout();
  for (QTextBlock b = doc.begin(); b.isValid() && !c.full; b = b.next()) {
    // The document lays out a long text a thousand characters at a time, the rest later on a
    // timer: each block is laid out here before its lines are counted, or those past the
    // first thousand characters would be missing.
    layout->blockBoundingRect(b);
    const QTextLayout* tl = b.layout();
    if (!tl) continue;
    const qreal top = tl->position().y();
    for (int i = 0; i < tl->lineCount(); ++i) {
      const QTextLine line = tl->lineAt(i);
      const qreal bottom = top + line.y() + line.height();
      if (bottom > height + slack) {
        c.full = true;
        c.moreAfter = i + 1 < tl->lineCount() || b.next().isValid();
        break;
      }
      ++c.result.lines;
      c.result.lineStarts.append(b.position() + line.textStart());
      c.result.endPosition = b.position() + line.textStart() + line.textLength();
      c.bottom = bottom;
    }
  }
  return c;
}

// Qt's fit of a line counts its last glyph's ink past the glyph's advance, so an italic word
// whose letters fit would be broken or moved down by its last curl. Lines are fitted here by
// their glyphs' advances alone: the ink past the line's end is the drawing's to show or cut.
constexpr qreal kFitSlack = 1e-3;  // layout units an advance may pass the width by and still fit

// Lays `line` out to `width` afresh, as Qt lays a new line out: QTextLine::setLineWidth keeps a
// line that holds the rest of its paragraph as it is at any width its natural width fits in,
// where laid out afresh it may hold less (an earlier word's ink needing more room).
void layOutTo(QTextLine& line, qreal width) { line.setNumColumns(std::numeric_limits<int>::max(), width); }

// `option` unjustified: the spread of a justified line is no advance of its letters.
QTextOption unjustified(QTextOption option) {
  if (option.alignment() & Qt::AlignJustify)
    option.setAlignment((option.alignment() & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft);
  return option;
}

// Whether no line can break between `c` and the character before it: a letter of an alphabet
// that puts blanks between its words, a digit or a combining mark, in the direction of its
// paragraph (so that such letters stand side by side in a line).
bool holdsWordTogether(QChar c, bool rightToLeft) {
  if (c.isMark()) return true;
  const QChar::Direction d = c.direction();
  if (rightToLeft ? d != QChar::DirR && d != QChar::DirAL : d != QChar::DirL && d != QChar::DirEN) return false;
  if (c.isDigit()) return true;
  if (!c.isLetter()) return false;
  switch (c.script()) {
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Armenian:
    case QChar::Script_Hebrew:
    case QChar::Script_Arabic: return true;
    default: return false;
  }
}

// Whether `c` is a blank a line can break after.
bool breakableBlank(QChar c) { return c.isSpace() && c.decompositionTag() != QChar::NoBreak; }

// `option` as lines are measured in: unjustified, and not wrapped, so that no place is taken
// back to the line's width.
QTextOption measuring(QTextOption option) {
  option = unjustified(option);
  option.setWrapMode(QTextOption::NoWrap);
  return option;
}

// Whether a line Qt's fit ended at `end` of its paragraph's `text`, `advance` wide, holds all that
// the advances of its letters fit in `width`, for certain: it ends the paragraph or a forced line,
// or the word Qt moved below it is too wide by its advance too. The blanks before that word are
// measured in `line`, and the letters it starts with, up to the first place a line could break,
// in `next` (lines that hold them, laid out as `measuring` lays them out), neither wider than it
// is: a line is never taken for full that is not. Where it cannot tell (Qt broke a word, or the
// line ends after a hyphen), false.
bool certainlyFull(const QString& text, int end, qreal advance, const QTextLine& line, const QTextLine& next,
                   qreal width, bool rightToLeft) {
  if (end >= text.size()) return true;
  if (end <= 0) return false;
  const QChar before = text.at(end - 1);
  if (before == QChar::LineSeparator || before == QChar::ParagraphSeparator) return true;
  if (!breakableBlank(before)) return false;
  const int held = std::min<int>(next.textStart() + next.textLength(), text.size());
  int to = end;
  while (to < held && holdsWordTogether(text.at(to), rightToLeft)) ++to;
  if (to == end) return false;
  // Each place asked for costs a pass over the line's run: a line of a paragraph running left to
  // right starts at its left edge, and its blanks stand after its advance. The blanks are
  // measured only where the word alone leaves it open.
  qreal word;
  if (!rightToLeft && next.textStart() == end)
    word = next.cursorToX(to) - next.naturalTextRect().left();
  else
    word = std::abs(next.cursorToX(to) - next.cursorToX(end));
  if (advance + word > width + kFitSlack) return true;
  qreal blank;
  if (!rightToLeft && line.textStart() + line.textLength() == end) {
    blank = line.cursorToX(end) - line.naturalTextRect().left() - advance;
  } else {
    int blanks = end - 1;
    while (blanks > line.textStart() && breakableBlank(text.at(blanks - 1))) --blanks;
    blank = std::abs(line.cursorToX(end) - line.cursorToX(blanks));
  }
  return advance + blank + word > width + kFitSlack;
}

// Whether Qt spreads `line` of a paragraph laid out with `option` to the line's width: a justified
// line that ends neither its paragraph nor a forced line, and holds more than one letter.
bool spreads(const QTextOption& option, const QTextLine& line, const QString& text) {
  if (!(option.alignment() & Qt::AlignJustify)) return false;
  int end = line.textStart() + line.textLength();
  if (end >= text.size() || end <= line.textStart()) return false;
  if (text.at(end - 1) == QChar::LineSeparator || text.at(end - 1) == QChar::ParagraphSeparator) return false;
  while (end > line.textStart() && text.at(end - 1).isSpace()) --end;
  return end - line.textStart() > 1;
}

// The part of the width a line is laid out to past its paragraph's lines that its alignment puts
// before its text: a line laid out wider moves back by that much.
qreal alignedShare(const QTextOption& option, bool spread) {
  if (spread) return 0;
  Qt::Alignment align = option.alignment();
  // A justified paragraph's lines that are not spread stand as its direction sets them.
  if (align & Qt::AlignJustify) align = option.textDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
  return align & Qt::AlignRight ? 1 : align & Qt::AlignHCenter ? 0.5 : 0;
}

// The width a justified line whose words were fitted at `fitted` is laid out to: of the widths
// that hold just those words, the one whose spread ends the advance of its last letter nearest to
// `width`. Qt spreads a line by what its width leaves past its natural width, which holds its
// last letter's ink or not as the line ended; where its last word fits only by its advances, even
// the least width that holds it spreads the line a little past `width`.
qreal spreadWidth(QTextLine& line, qreal width, qreal fitted) {
  const int words = line.textLength();
  // Where the advance of the line's last letter ends once spread, at a width that holds its words.
  const auto spreadEnd = [&](qreal w) -> std::optional<qreal> {
    layOutTo(line, w);
    if (line.textLength() != words) return std::nullopt;
    return w - (line.naturalTextWidth() - line.horizontalAdvance());
  };
  qreal best = fitted, bestEnd = *spreadEnd(fitted);
  const auto consider = [&](qreal w) {
    const std::optional<qreal> end = spreadEnd(w);
    if (end && std::abs(*end - width) < std::abs(bestEnd - width)) best = w, bestEnd = *end;
  };
  consider(width + fitted - bestEnd);
  // The least width that holds the words: Qt's fit at `width` holds fewer.
  qreal lo = width, hi = fitted;
  while (hi - lo > 0.25) {
    const qreal mid = (lo + hi) / 2;
    layOutTo(line, mid);
    (line.textLength() < words ? lo : hi) = mid;
  }
  consider(hi);
  layOutTo(line, best);
  return best;
}

// Lays `line` out to hold what the advances of its glyphs fit in `width`: whole words while they
// fit, a word broken only where its advance is wider than the line (there as Qt breaks it). The
// width it was laid out to: `width`, or more where Qt's fit needed room for an overhang. `text`
// is its paragraph's (a paragraph's layout holds none of its own).
qreal fitLine(QTextLayout& tl, QTextLine& line, qreal width, const QString& text) {
  layOutTo(line, width);
  const int start = line.textStart(), asLaid = line.textLength();
  if (start + asLaid >= text.size()) return width;
  const qreal advance = line.horizontalAdvance();
  // No glyph reaches further past its advance than its line is high.
  const qreal allowance = line.height();
  const QTextOption option = tl.textOption();
  QTextOption words = unjustified(option);
  words.setWrapMode(QTextOption::WordWrap);
  tl.setTextOption(words);
  const auto fits = [&](qreal w) {
    layOutTo(line, w);
    return line.horizontalAdvance() <= width + kFitSlack;
  };
  // Qt's line only grows with the width it is given: the widest one whose advances fit. Most
  // lines are Qt's: nothing more fits with room for any overhang, or the word Qt moved down is
  // too wide by its advance too, as the line laid out wider tells.
  qreal fitted = -1;
  layOutTo(line, width + allowance);
  bool full = line.textLength() == asLaid;
  if (!full) {
    tl.setTextOption(measuring(option));
    full = certainlyFull(text, start + asLaid, advance, line, line, width, option.textDirection() == Qt::RightToLeft);
    tl.setTextOption(words);
  }
  if (full) {
    // Qt's line stays.
  } else if (line.horizontalAdvance() <= width + kFitSlack) {
    fitted = width + allowance;
  } else if (fits(width)) {
    qreal lo = width, hi = width + allowance;
    while (hi - lo > 0.25) {
      const qreal mid = (lo + hi) / 2;
      (fits(mid) ? lo : hi) = mid;
    }
    fitted = lo;
  }
  if (fitted >= 0) layOutTo(line, fitted);
  if (fitted >= 0 && line.textLength() != asLaid) {
    if (spreads(option, line, text)) fitted = spreadWidth(line, width, fitted);
    tl.setTextOption(option);
    return fitted;
  }
  // The line Qt made (a word wider than the line is broken as before).
  tl.setTextOption(option);
  layOutTo(line, width);
  return width;
}

struct LineAt {
  QPointF at;
  qreal width;
  bool leading;
};

std::vector<LineAt> linesOf(const QTextLayout& tl) {
  std::vector<LineAt> lines;
  for (int i = 0; i < tl.lineCount(); ++i) {
    const QTextLine line = tl.lineAt(i);
    lines.push_back({line.position(), line.width(), line.leadingIncluded()});
  }
  return lines;
}

// The bottom of a paragraph's last line, in its layout's units.
qreal bottomOf(const QTextLayout& tl) {
  if (tl.lineCount() == 0) return 0;
  const QTextLine last = tl.lineAt(tl.lineCount() - 1);
  return last.y() + last.height();
}

// Which lines of a paragraph as Qt laid it out hold all that the advances of their letters fit,
// for certain, of those a box `height` layout units high shows (one flag for each); told from the
// lines themselves, each by the one below it: nothing is laid out again.
std::vector<bool> fullLines(QTextLayout& tl, const QString& text, qreal height) {
  const QTextOption option = tl.textOption();
  tl.setTextOption(measuring(option));
  const bool rightToLeft = option.textDirection() == Qt::RightToLeft;
  std::vector<bool> full;
  qreal top = tl.position().y() + tl.lineAt(0).y();
  for (int i = 0; i < tl.lineCount() && top <= height; ++i) {
    const QTextLine line = tl.lineAt(i);
    full.push_back(i + 1 == tl.lineCount() ||
                   certainlyFull(text, line.textStart() + line.textLength(), line.horizontalAdvance(), line,
                                 tl.lineAt(i + 1), line.width(), rightToLeft));
    top += line.height();
  }
  tl.setTextOption(option);
  return full;
}

// Fits a paragraph's lines by their advances, those a box `height` layout units high shows, but
// for those that start where a line of Qt's that is `full` did (they are that line). Its lines
// stand where Qt put them, one under the other; one laid out wider for an overhang moves back by
// what alignment would move it. Whether its lines changed.
bool refitParagraph(const QTextBlock& b, const QString& text, qreal height, const std::vector<bool>& full) {
  QTextLayout& tl = *b.layout();
  const QTextOption option = tl.textOption();
  const std::vector<LineAt> before = linesOf(tl);
  std::vector<std::pair<int, int>> wasText;
  for (int i = 0; i < tl.lineCount(); ++i) wasText.emplace_back(tl.lineAt(i).textStart(), tl.lineAt(i).textLength());
  // Whether the line starting at `start` is one of Qt's that holds all it can.
  const auto asQt = [&](int start) {
    const auto at = std::lower_bound(wasText.begin(), wasText.end(), std::pair{start, 0});
    const size_t i = at - wasText.begin();
    return at != wasText.end() && at->first == start && i < full.size() && full[i];
  };
  std::vector<qreal> laidTo;
  qreal top = tl.position().y() + before.front().at.y();
  tl.beginLayout();
  for (;;) {
    QTextLine line = tl.createLine();
    if (!line.isValid()) break;
    const LineAt& as = before[std::min<size_t>(laidTo.size(), 1)];
    line.setLeadingIncluded(as.leading);
    // A line laid out to other widths keeps the tallest of their letters: only those that may
    // hold more are. Those below the box are not shown: laid out as Qt lays them, they cost a
    // long paragraph no more than before.
    if (top > height || asQt(line.textStart())) {
      line.setLineWidth(as.width);
      laidTo.push_back(as.width);
    } else {
      laidTo.push_back(fitLine(tl, line, as.width, text));
    }
    top += line.height();
  }
  tl.endLayout();
  bool same = tl.lineCount() == static_cast<int>(before.size());
  for (int i = 0; same && i < tl.lineCount(); ++i)
    same = wasText[i] == std::pair{tl.lineAt(i).textStart(), tl.lineAt(i).textLength()};
  if (same) {
    for (int i = 0; i < tl.lineCount(); ++i) tl.lineAt(i).setPosition(before[i].at);
    return false;
  }
  qreal y = before.front().at.y();
  for (int i = 0; i < tl.lineCount(); ++i) {
    QTextLine line = tl.lineAt(i);
    const LineAt& as = before[std::min(i, 1)];
    const qreal shift = alignedShare(option, spreads(option, line, text));
    line.setPosition(QPointF(as.at.x() - shift * (laidTo[i] - as.width), y));
    y += line.height();
  }
  return true;
}

// Fits the lines of the paragraphs a box `height` layout units high shows by their advances,
// the paragraphs below moved up by what that saved. How far they moved: the document's layout
// looks for the paragraphs it draws where it put them itself.
qreal fitByAdvances(QTextDocument& doc, qreal height) {
  QAbstractTextDocumentLayout* layout = doc.documentLayout();
  qreal moved = 0;
  bool whole = false;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    layout->blockBoundingRect(b);
    QTextLayout* tl = b.layout();
    if (!tl) continue;
    if (moved != 0) tl->setPosition(tl->position() + QPointF(0, moved));
    // Those below the box stay below it, whatever moves above them.
    if (tl->position().y() > height) break;
    if (tl->lineCount() < 2) continue;  // all its text is on its one line already
    const QString text = b.text();
    const std::vector<bool> full = fullLines(*tl, text, height);
    if (std::all_of(full.begin(), full.end(), [](bool f) { return f; })) continue;
    if (!whole) {
      // The rest of the text is laid out before any line moves: a layout finished later would
      // place the paragraphs after this one by its heights.
      layout->blockBoundingRect(doc.lastBlock());
      whole = true;
    }
    const qreal bottomBefore = bottomOf(*tl);
    if (refitParagraph(b, text, height, full)) moved += bottomOf(*tl) - bottomBefore;
  }
  return std::max<qreal>(0, -moved);
}

// The rows of the first `lines` lines of a laid-out document that do not fit in `width`: a
// glyph wider than the block (a word wider than it breaks where it no longer fits). Only those
// are cut at the block's edge, so that a line that fits keeps its glyphs' overhang, an italic's
// last curl past the line's end. A row reaches from its line's top to the next line's; the
// first from far above, the last to far below.
std::vector<QRectF> rowsCut(const QTextDocument& doc, int lines, qreal width) {
  constexpr qreal kSlack = 1;  // layout units a line may pass the width by and still fit
  constexpr qreal kFar = 1e9;
  std::vector<QRectF> rows;
  bool open = false;  // the last row ends at the next line's top
  int n = 0;
  for (QTextBlock b = doc.begin(); b.isValid() && n < lines; b = b.next()) {
    const QTextLayout* tl = b.layout();
    if (!tl) continue;
    const QPointF at = tl->position();
    for (int i = 0; i < tl->lineCount() && n < lines; ++i, ++n) {
      const QTextLine line = tl->lineAt(i);
      const qreal top = at.y() + line.y();
      if (open) rows.back().setBottom(top);
      // Where the glyphs' advances start and end: the line's natural rectangle holds its last
      // glyph's overhang too.
      const qreal left = at.x() + line.naturalTextRect().left(), right = left + line.horizontalAdvance();
      open = left < -kSlack || right > width + kSlack;
      if (open) rows.emplace_back(QPointF(-kFar, n == 0 ? -kFar : top), QPointF(kFar, kFar));
    }
  }
  return rows;
}

// Lays out `source` in the box, or only its first `prefix` characters when `prefix` is not
// negative; `exact` tells that the box filled before the end of that start, so the text
// after it could change nothing that is shown. A whole `scratch` document is laid out where it
// stands instead of a copy of `source`.
Laid layOutStart(const QTextDocument& source, QTextDocument* scratch, const QRectF& box, qreal dpiX, qreal dpiY,
                 int prefix, bool* exact) {
  Laid l;
  l.scaleX = dpiX / kLayoutDpi;
  l.scaleY = dpiY / kLayoutDpi;
  l.width = std::max<qreal>(box.width() / l.scaleX, 0);
  l.height = box.height() / l.scaleY;
  if (prefix < 0 && scratch) {
    l.doc = scratch;
  } else if (prefix < 0) {
    l.copy.reset(source.clone());
    l.doc = l.copy.get();
  } else {
    // Only the start is copied, with the document's own defaults.
    l.copy = std::make_unique<QTextDocument>();
    l.doc = l.copy.get();
    l.doc->setDefaultFont(source.defaultFont());
    l.doc->setDefaultTextOption(source.defaultTextOption());
    l.doc->setIndentWidth(source.indentWidth());
    QTextCursor start(const_cast<QTextDocument*>(&source));
    start.setPosition(prefix, QTextCursor::KeepAnchor);
    QTextCursor(l.doc).insertFragment(QTextDocumentFragment(start));
  }
  // Each line keeps the glyphs its layout shaped, so drawing it (once or on every copy of a
  // print run) does not shape its text again.
  for (QTextBlock b = l.doc->begin(); b.isValid(); b = b.next())
    if (QTextLayout* tl = b.layout()) tl->setCacheEnabled(true);
  // Laid out once, for the layout device: a page without a size lays nothing out, so the
  // layout made for a document that has none yet waits for the width.
  l.doc->setPageSize(QSizeF(0, 0));
  layOutAsDrawn(*l.doc);
  l.doc->setTextWidth(l.width);
  l.lifted = fitByAdvances(*l.doc, l.height);

  const Counted c = countWholeLines(*l.doc, l.height);
  *exact = prefix < 0 || c.moreAfter;
  l.result = c.result;
  l.bottom = c.bottom;
  l.result.bottom = box.top() + l.bottom * l.scaleY;
  l.cut = rowsCut(*l.doc, l.result.lines, l.width);
  return l;
}

// A box shows only the start of a long text: a growing start of it is laid out until the
// box is full, so a paint costs what the box shows, not all the block holds (one paragraph
// of megabytes stays quick to draw).
Laid layOut(const QTextDocument& source, QTextDocument* scratch, const QRectF& box, qreal dpiX, qreal dpiY) {
  constexpr int kFirstStart = 16384;
  const int total = source.characterCount() - 1;
  for (int prefix = kFirstStart; prefix < total; prefix *= 4) {
    bool exact = false;
    Laid l = layOutStart(source, scratch, box, dpiX, dpiY, prefix, &exact);
    if (exact) return l;
  }
  bool exact = true;
  return layOutStart(source, scratch, box, dpiX, dpiY, -1, &exact);
}

qreal resolutionOf(const QPainter& p, bool vertical) {
  const QPaintDevice* d = p.device();
  if (!d) return 96;
  return vertical ? d->logicalDpiY() : d->logicalDpiX();
}

}  // namespace

qreal layoutLength(qreal pixels, qreal dpi) { return pixels * kLayoutDpi / dpi; }

void layOutAsDrawn(QTextDocument& doc) {
  doc.setDocumentMargin(0);
  doc.setUseDesignMetrics(true);
  QTextOption option = doc.defaultTextOption();
  if (option.wrapMode() != kDrawnWrap) {
    option.setWrapMode(kDrawnWrap);
    doc.setDefaultTextOption(option);
  }
  if (doc.documentLayout()->paintDevice() != &layoutDevice()) doc.documentLayout()->setPaintDevice(&layoutDevice());
}

DrawResult wholeLines(const QTextDocument& doc, qreal height, qreal dpiY) {
  const Counted c = countWholeLines(doc, layoutLength(height, dpiY));
  DrawResult r = c.result;
  r.bottom = c.bottom * dpiY / kLayoutDpi;
  return r;
}

DrawResult measureDocument(const QTextDocument& doc, const QRectF& box, qreal dpiX, qreal dpiY) {
  if (dpiX <= 0) dpiX = 96;
  if (dpiY <= 0) dpiY = 96;
  return layOut(doc, nullptr, box, dpiX, dpiY).result;
}

namespace {
// Where a block's drawing is cut, in layout units: below its last whole line, and a line that
// does not fit in the block's width at the block's edge. A line that fits is drawn whole, as
// far as a box width out to either side.
struct BlockClip {
  QRectF loose;                    // what the lines that fit may reach
  QRectF tight;                    // the block with its border
  const std::vector<QRectF>& cut;  // the rows drawn only inside `tight`

  static bool within(const QRectF& inner, const QRectF& outer) {
    return inner.left() >= outer.left() && inner.right() <= outer.right() && inner.top() >= outer.top() &&
           inner.bottom() <= outer.bottom();
  }
  // Whether ink over `ink` is drawn whole.
  bool holds(const QRectF& ink) const {
    if (!within(ink, loose)) return false;
    for (const QRectF& row : cut) {
      const qreal top = std::max(ink.top(), row.top()), bottom = std::min(ink.bottom(), row.bottom());
      if (top < bottom && !within(QRectF(QPointF(ink.left(), top), QPointF(ink.right(), bottom)), tight))
        return false;
    }
    return true;
  }
  void apply(QPainter& painter) const {
    if (cut.empty()) {
      painter.setClipRect(loose, Qt::IntersectClip);
      return;
    }
    QPainterPath area, block;
    area.addRect(loose);
    block.addRect(tight);
    for (const QRectF& row : cut) {
      QPainterPath outside;
      outside.addRect(row & loose);
      area = area.subtracted(outside.subtracted(block));
    }
    painter.setClipPath(area, Qt::IntersectClip);
  }
};

// A stretch of one format of a line that fits, as the glyphs its layout shaped, in the colour
// the document layout draws it.
struct RecordedRun {
  QPen pen;
  QPointF from;
  QGlyphRun run;
  QString part;
  // Its glyphs print as their outlines are (upright, not made bold or stretched by the printer,
  // no lines through them), so those outlines bound its ink.
  bool outlined = false;
};
using RecordedRuns = std::vector<RecordedRun>;

// A run in the same face and colour as the one before it, neither with lines through it nor
// right to left, joins that one: a device then takes one piece of text (a PDF page one text
// object, with its transformation and colour) for the lines of a block rather than one for
// each line. Its glyphs keep their places: they move by the difference of the two starts,
// layout units whose sums are exact. `separator` goes between their characters.
bool joinRun(RecordedRun& before, const QPen& pen, const QPointF& from, const QGlyphRun& run, const QString& part,
             bool outlined, QStringView separator) {
  if (before.run.flags() || run.flags() || before.pen != pen || before.outlined != outlined ||
      before.run.rawFont() != run.rawFont())
    return false;
  const QPointF shift = from - before.from;
  QList<quint32> glyphs = before.run.glyphIndexes();
  QList<QPointF> places = before.run.positions();
  const QList<QPointF> added = run.positions();
  glyphs.append(run.glyphIndexes());
  places.reserve(places.size() + added.size());
  for (const QPointF& p : added) places.append(p + shift);
  const QRectF bounds = before.run.boundingRect() | run.boundingRect().translated(shift);
  before.run.setGlyphIndexes(glyphs);
  before.run.setPositions(places);
  before.run.setBoundingRect(bounds);
  before.part += separator;
  before.part += part;
  return true;
}

RecordedRuns recordedRuns(const Laid& l) {
  RecordedRuns out;
  int left = l.result.lines;
  const int defaultStretch = l.doc->defaultFont().stretch();
  const QPen automatic(Qt::black);
  for (QTextBlock b = l.doc->begin(); b.isValid() && left > 0; b = b.next()) {
    const QTextLayout* tl = b.layout();
    if (!tl) continue;
    const QPointF at = tl->position();
    const QString text = b.text();
    for (int i = 0; i < tl->lineCount() && left > 0; ++i, --left) {
      const QTextLine line = tl->lineAt(i);
      bool firstOfLine = true;
      const int lineStart = line.textStart(), lineEnd = lineStart + line.textLength();
      for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const int start = std::max(f.position() - b.position(), lineStart);
        const int end = std::min(f.position() - b.position() + f.length(), lineEnd);
        if (start >= end) continue;
        const QTextCharFormat format = f.charFormat();
        const QBrush colour = format.foreground();
        const QPen pen = colour.style() == Qt::NoBrush ? automatic : QPen(colour, 0);
        const QString part = text.mid(start, end - start);
        const bool underline = format.fontUnderline(), overline = format.fontOverline(),
                   strikeOut = format.fontStrikeOut();
        const int stretch = format.hasProperty(QTextFormat::FontStretch) ? format.fontStretch() : defaultStretch;
        for (QGlyphRun run : line.glyphRuns(start, end - start)) {
          // The lines through the text are the stretch's own (a part of a line can come with
          // its neighbour's), and they start where the glyph run is drawn from: the run is
          // drawn from its first glyph.
          run.setUnderline(underline);
          run.setOverline(overline);
          run.setStrikeOut(strikeOut);
          QPointF from = at;
          if (underline || overline || strikeOut) {
            QList<QPointF> places = run.positions();
            qreal leftmost = places.isEmpty() ? 0 : places.first().x();
            for (const QPointF& p : places) leftmost = std::min(leftmost, p.x());
            for (QPointF& p : places) p.rx() -= leftmost;
            run.setPositions(places);
            from.rx() += leftmost;
          }
          // A face asked for as italic or bold may be one the printer slants or thickens itself.
          const QRawFont face = run.rawFont();
          const bool outlined = !run.flags() && (stretch == 0 || stretch == 100) &&
                                face.style() == QFont::StyleNormal && face.weight() < QFont::DemiBold;
          const QStringView separator = firstOfLine ? QStringView(u"\n") : QStringView();
          if (out.empty() || !joinRun(out.back(), pen, from, run, part, outlined, separator))
            out.push_back({pen, from, run, part, outlined});
          firstOfLine = false;
        }
      }
    }
  }
  return out;
}

// Where each glyph of a face puts ink about its origin, as its outline bounds it, for the
// glyphs a print run has asked about.
struct GlyphInks {
  enum Known : char { Unknown, Outlined, Blank, Unbounded };
  std::vector<QRectF> ink;
  std::vector<Known> known;
};
// The glyphs looked at: those of the alphabets (a face of thousands keeps its clip).
constexpr quint32 kMostGlyphs = 4096;

// Whether every glyph of `runs` lies inside `clip`, so that clipping to it cuts nothing. Only
// known in a print run, where the outlines are looked at once for all copies; outside one the
// clip stays.
bool inkInside(const RecordedRuns& runs, const BlockClip& clip) {
  if (!draw::PictureRun::active()) return false;
  static draw::RunMemo<QRawFont, std::shared_ptr<GlyphInks>> faces;
  for (const RecordedRun& r : runs) {
    if (!r.outlined) return false;
    const QRawFont face = r.run.rawFont();
    const std::shared_ptr<GlyphInks> inks = faces.get(face, [] { return std::make_shared<GlyphInks>(); });
    const QList<quint32> glyphs = r.run.glyphIndexes();
    const QList<QPointF> places = r.run.positions();
    for (qsizetype i = 0; i < glyphs.size() && i < places.size(); ++i) {
      const quint32 g = glyphs[i];
      if (g >= kMostGlyphs) return false;
      if (g >= inks->known.size()) {
        inks->known.resize(g + 1, GlyphInks::Unknown);
        inks->ink.resize(g + 1);
      }
      if (inks->known[g] == GlyphInks::Unknown) {
        // The outline's control points bound the curves drawn through them. A glyph without an
        // outline is a blank (a space) only when it has no box either: a picture glyph has one.
        const QPainterPath outline = face.pathForGlyph(g);
        inks->ink[g] = outline.controlPointRect();
        inks->known[g] = !outline.isEmpty()                  ? GlyphInks::Outlined
                         : face.boundingRect(g).isEmpty() ? GlyphInks::Blank
                                                            : GlyphInks::Unbounded;
      }
      if (inks->known[g] == GlyphInks::Blank) continue;
      if (inks->known[g] == GlyphInks::Unbounded) return false;
      if (!clip.holds(inks->ink[g].translated(r.from + places[i]))) return false;
    }
  }
  return true;
}

// The lines that fit, handed to a recording as the glyphs their layout shaped: played into a
// printer they are drawn as they are, not shaped again. `kept` holds them for a layout drawn
// again (every copy of a print run), so they are taken from the layout once.
void recordLines(QPainter& painter, draw::Recording& recording, const Laid& l, const BlockClip& clip,
                 std::optional<RecordedRuns>* kept) {
  std::optional<RecordedRuns> own;
  std::optional<RecordedRuns>& runs = kept ? *kept : own;
  if (!runs) runs = recordedRuns(l);
  // The clip is kept only where it cuts: a printer spared it takes one path and one state change
  // less for every copy.
  if (!inkInside(*runs, clip)) clip.apply(painter);
  // Every line is drawn under the same transformation and clip.
  const draw::Recording::Frame frame = draw::Recording::frameOf(painter);
  recording.reserve(runs->size());
  for (const RecordedRun& r : *runs) recording.recordGlyphs(frame, r.pen, r.from, r.run, r.part);
}

// The document layout draws the paragraphs in the context's clip as it found them placed: one
// moved up by fitting lines is looked for as far further down.
void drawLaid(const Laid& l, QPainter& painter, QAbstractTextDocumentLayout::PaintContext ctx) {
  if (l.lifted > 0 && ctx.clip.isValid()) ctx.clip.setBottom(ctx.clip.bottom() + l.lifted);
  l.doc->documentLayout()->draw(&painter, ctx);
}

DrawResult paint(QPainter& painter, const Laid& l, const QPointF& topLeft, std::optional<RecordedRuns>* kept = nullptr) {
  DrawResult r = l.result;
  r.bottom = topLeft.y() + l.bottom * l.scaleY;
  if (r.lines == 0 || !painter.isActive()) return r;
  painter.save();
  painter.translate(topLeft);
  painter.scale(l.scaleX, l.scaleY);
  // Nothing below the last whole line is drawn; a glyph wider than the block is cut at the
  // block's edge (the box and the border around it), on the screen and on paper alike.
  const qreal borderX = kBlockBorder / l.scaleX, borderY = kBlockBorder / l.scaleY;
  const BlockClip clip{QRectF(-l.width, -l.bottom, 3 * l.width, 2 * l.bottom),
                       QRectF(-borderX, -borderY, l.width + 2 * borderX, l.bottom + borderY), l.cut};
  if (auto* recording = dynamic_cast<draw::Recording*>(painter.device())) {
    recordLines(painter, *recording, l, clip, kept);
  } else {
    clip.apply(painter);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = clip.loose;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    drawLaid(l, painter, ctx);
  }
  painter.restore();
  return r;
}

DrawResult draw(QPainter& painter, const QTextDocument& doc, QTextDocument* scratch, const QRectF& box, qreal dpiX,
                qreal dpiY) {
  if (dpiX <= 0) dpiX = resolutionOf(painter, false);
  if (dpiY <= 0) dpiY = resolutionOf(painter, true);
  const Laid l = layOut(doc, scratch, box, dpiX, dpiY);
  return paint(painter, l, box.topLeft());
}
}  // namespace

struct LaidText::Data {
  std::unique_ptr<QTextDocument> scratch;  // the document laid out where it stands, when it is one
  Laid laid;
  std::optional<RecordedRuns> runs;  // the glyphs of its lines, once drawn into a recording
};

LaidText::LaidText(const QTextDocument& doc, const QSizeF& size, qreal dpiX, qreal dpiY) : d_(new Data) {
  d_->laid = layOut(doc, nullptr, QRectF(QPointF(0, 0), size), dpiX, dpiY);
}

LaidText::LaidText(std::unique_ptr<QTextDocument> scratch, const QSizeF& size, qreal dpiX, qreal dpiY)
    : d_(new Data) {
  d_->scratch = std::move(scratch);
  d_->laid = layOut(*d_->scratch, d_->scratch.get(), QRectF(QPointF(0, 0), size), dpiX, dpiY);
}

LaidText::~LaidText() = default;
LaidText::LaidText(LaidText&&) noexcept = default;
LaidText& LaidText::operator=(LaidText&&) noexcept = default;

const DrawResult& LaidText::result() const { return d_->laid.result; }

const QTextDocument& LaidText::laidDocument() const { return *d_->laid.doc; }

void LaidText::drawLines(QPainter& painter, const QAbstractTextDocumentLayout::PaintContext& context) const {
  drawLaid(d_->laid, painter, context);
}

DrawResult LaidText::draw(QPainter& painter, const QPointF& topLeft) const {
  return paint(painter, d_->laid, topLeft, &d_->runs);
}

DrawResult drawDocument(QPainter& painter, const QTextDocument& doc, const QRectF& box, qreal dpiX,
                        qreal dpiY) {
  return draw(painter, doc, nullptr, box, dpiX, dpiY);
}

DrawResult drawScratchDocument(QPainter& painter, QTextDocument& doc, const QRectF& box, qreal dpiX, qreal dpiY) {
  return draw(painter, doc, &doc, box, dpiX, dpiY);
}

}  // namespace richedit
