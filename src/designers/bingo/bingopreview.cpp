// A bingo card with two called numbers daubed.

#include "designers/bingo/bingo.h"

#include <QPainter>

#include "shell/previewkit.h"

namespace designers {

void drawBingoPreview(QPainter& p, QSize s) {
  using namespace shell::preview;
  const QRectF card(6, 6, s.width() - 13, s.height() - 13);
  paper(p, card, QColor(255, 253, 244), 4);
  const double cell = (card.width() - 12) / 5;
  const QRectF grid(card.left() + 6, card.top() + 8 + cell, cell * 5, cell * 5);
  const QString letters = QStringLiteral("BINGO");
  for (int c = 0; c < 5; ++c) {
    const QRectF h(grid.left() + c * cell, card.top() + 6, cell, cell);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRoundedRect(h.adjusted(1, 1, -1, -1), 3, 3);
    text(p, h, letters.mid(c, 1), cell * 0.62, Qt::white, true);
  }
  static const int numbers[5][5] = {{7, 12, 3, 14, 9},
                                    {22, 17, 28, 19, 25},
                                    {41, 33, 0, 38, 44},
                                    {52, 47, 59, 55, 49},
                                    {66, 71, 63, 74, 68}};
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 5; ++r) {
      const QRectF box(grid.left() + c * cell, grid.top() + r * cell, cell, cell);
      p.setPen(QPen(kInk, 0.8));
      p.setBrush(Qt::NoBrush);
      p.drawRect(box);
      if (c == 2 && r == 2) star(p, box.center(), cell * 0.42, kGold);
      else text(p, box, QString::number(numbers[c][r]), cell * 0.45, kInk, true);
    }
  // A daub on two called numbers.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(46, 98, 168, 110));
  p.drawEllipse(QRectF(grid.left() + 1 * cell + 3, grid.top() + 3, cell - 6, cell - 6));
  p.drawEllipse(QRectF(grid.left() + 3 * cell + 3, grid.top() + 4 * cell + 3, cell - 6, cell - 6));
}

}  // namespace designers
