// Part of a sheet of address labels, the first one written.

#include "designers/labels/labels.h"

#include <QPainter>

#include "shell/previewkit.h"

namespace designers {

void drawLabelsPreview(QPainter& p, QSize s) {
  using namespace shell::preview;
  const QRectF sheet(10, 8, s.width() - 20, s.height() + 20);  // runs off the bottom: part of a sheet
  paper(p, sheet);
  const int cols = 3, rows = 5;
  const double lw = (sheet.width() - 24) / cols, lh = (s.height() - 24) / rows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const QRectF l(sheet.left() + 8 + c * (lw + 4), sheet.top() + 8 + r * lh, lw - 4, lh - 5);
      p.setPen(QPen(QColor(190, 198, 210), 1));
      p.setBrush(QColor(252, 252, 255));
      p.drawRoundedRect(l, 4, 4);
      if (r == 0 && c == 0) {
        p.setFont(font(9, true));
        p.setPen(kInk);
        p.drawText(l.adjusted(6, 3, -4, -2), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Ann Lee\n12 Oak Street\nSpringfield"));
      } else {
        textLines(p, QRectF(l.left() + 7, l.top() + 8, l.width() * 0.75, l.height() - 12), 3, 8, false);
      }
    }
}

}  // namespace designers
