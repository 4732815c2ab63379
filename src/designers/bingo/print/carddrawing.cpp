#include "designers/bingo/print/carddrawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QHashFunctions>
#include <algorithm>
#include <cmath>

#include "draw/runmemo.h"
#include "files/datafolder.h"
#include "layouts/fontspec.h"
#include "render/picturepaint.h"
#include "render/textfonts.h"

namespace bingo {

namespace {

using namespace card;

int field(const QString& descriptor, int from, int length) {
  return layouts::lenientNumber(layouts::toWindows1252(descriptor.mid(from - 1, length)));
}

// The bottom-left corner of a cell in card units, y upward.
QPoint cellPoint(int column, int rowIndex) { return {Cell * (column - 1), Cell * rowIndex}; }

// A cell text's font, made smaller until the text fits its cell, and the text's measures in it.
struct CellText {
  QFont font;
  int height = 0;
  int width = 0;
  int ascent = 0;
};

CellText fitCellText(const layouts::FontSpec& font, const QString& text) {
  // The card's font sized for the display the card was designed on, then zoomed to the card.
  const canvas::TurnedFont turned = canvas::ROTFONT(font, 0, nullptr, FontZoom);
  // Measured without the target device, so screen, recording and printer lay out alike.
  QFont cellFont = turned.font;
  QFontMetrics metrics(cellFont);
  int th = metrics.height();
  int tw = metrics.horizontalAdvance(text);
  // A text too big for its cell is made smaller until it fits, clear of the grid lines,
  // rather than run into the cells beside it.
  constexpr int Room = Cell - 9;
  for (int tries = 0; (tw > Room || th > Room) && tries < 8; ++tries) {
    const double scale = std::min(double(Room) / std::max(tw, 1), double(Room) / std::max(th, 1));
    if (cellFont.pixelSize() > 0)
      cellFont.setPixelSize(std::max(1, int(cellFont.pixelSize() * scale)));
    else
      cellFont.setPointSizeF(std::max(1.0, cellFont.pointSizeF() * scale));
    metrics = QFontMetrics(cellFont);
    th = metrics.height();
    tw = metrics.horizontalAdvance(text);
  }
  return {cellFont, th, tw, metrics.ascent()};
}

struct CellKey {
  QByteArray font;
  QString text;
  bool operator==(const CellKey&) const = default;
};
size_t qHash(const CellKey& k, size_t seed = 0) { return qHashMulti(seed, k.font, k.text); }

// As fitCellText, made once in a print run for each font and text: the cards of a run repeat
// their letters and numbers.
CellText cellTextOf(const layouts::FontSpec& font, const QString& text) {
  static draw::RunMemo<CellKey, CellText> memo;
  return memo.get(CellKey{font.bytes(), text}, [&] { return fitCellText(font, text); });
}

void showText(QPainter& p, const QString& descriptor, const QString& text, QPoint point,
              const layouts::FontSpec& font) {
  if (isBlank(descriptor) || text.isEmpty()) return;
  const QColor colour = layouts::colourstring::readOrBlack(layouts::toWindows1252(descriptor.mid(42, 9)));
  const CellText cell = cellTextOf(font, text);
  const int x = point.x() + 1 + 32 - cell.width / 2;
  const int yUp = point.y() + 1 + 32 + cell.height / 2;  // top of the text, card y upward
  p.setFont(cell.font);
  p.setPen(colour);
  canvas::drawTextAt(p, QPointF(x, OriginY - yUp + cell.ascent), text);
}

void showImage(QPainter& p, const QString& descriptor, const QString& file, int column, int rowIndex) {
  const QRect r = imageRect(descriptor, column, rowIndex);
  if (r.isEmpty()) return;
  canvas::STRETCHDIB(p, r.x(), r.y(), r.width(), r.height(),
                     files::inDataFolder(QStringLiteral("assets/") + file.trimmed()));
}

}  // namespace

QRect imageRect(const QString& descriptor, int column, int rowIndex) {
  if (isBlank(descriptor)) return {};
  const QPoint point = cellPoint(column, rowIndex);
  const int X = field(descriptor, 52, 5), Y = field(descriptor, 57, 5);
  const int width = field(descriptor, 62, 5), height = field(descriptor, 67, 5);
  const int h = int(std::lround(height / 2.0 * K));
  const int w = int(std::lround(width / 2.0 * K));
  const int x = point.x() + int(std::ceil(X / 2.0 * K));
  const int yUp = point.y() + 1 + int(std::ceil(Y / 2.0 * K)) + h;  // top, card y upward
  return {x, OriginY - yUp, w, h};
}

void DRAWCARDNOTE(QPainter& painter, const QRectF& target, const QString& note) {
  if (target.isEmpty()) return;
  painter.save();
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(Qt::white);
  painter.drawRect(target.adjusted(1, 1, -1, -1));
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(std::max(8, int(target.width() / 22)));
  painter.setFont(font);
  painter.setPen(QColor(170, 0, 0));
  painter.drawText(target.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, note);
  painter.restore();
}

void DRAWCARD(QPainter& painter, const QRectF& target, const CardContent& content) {
  if (!content.board || !content.headerTexts || !content.headerImages || target.isEmpty()) return;
  const Board& board = *content.board;
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / FrameWidth, target.height() / FrameHeight);
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setRenderHint(QPainter::Antialiasing, false);

  // Border (kept wholly inside the frame) filled white, and the grid: the header row on top.
  QPen pen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(1, 1, FrameWidth - 2, OriginY - 1));
  painter.setBrush(Qt::NoBrush);
  for (int j = 1; j <= 5; ++j) {
    const double y = OriginY - (Cell * j + 1);
    painter.drawLine(QPointF(1, y), QPointF(FrameWidth - 1, y));
  }
  for (int j = 1; j <= 4; ++j) painter.drawLine(QPointF(Cell * j, 1), QPointF(Cell * j, OriginY));

  // Pictures first, column by column from the bottom row up to the header ...
  for (int c = 1; c <= 5; ++c)
    for (int v = 0; v <= 5; ++v) {
      const BingoEntry& e = v == 5 ? (*content.headerImages)[c - 1] : board[boardIndex(c, v + 1)];
      if (!isBlank(e.imageDescriptor)) showImage(painter, e.imageDescriptor, e.imageFile, c, v);
    }
  // ... then the texts over them, each in the card's font for its row.
  for (int c = 1; c <= 5; ++c)
    for (int v = 0; v <= 5; ++v) {
      const bool header = v == 5;
      const BingoEntry& e = header ? (*content.headerTexts)[c - 1] : board[boardIndex(c, v + 1)];
      const layouts::FontSpec& font = header ? content.headerFont : content.numbersFont;
      const QString descriptor = composeDescriptor(font, e.textDescriptor);
      if (!isBlank(descriptor)) showText(painter, descriptor, e.text, cellPoint(c, v), font);
    }
  painter.restore();
}

}  // namespace bingo
