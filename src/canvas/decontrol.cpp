#include "canvas/decontrol.h"

#include <QPainter>
#include "canvas/fonts.h"
#include "render/turnedtext.h"

namespace canvas {

DECONTROL::DECONTROL(QWidget* owner, int id) : TurnedTextControl(owner, id, QStringLiteral("Rotatable text")) {}

void DECONTROL::DRAW(QPainter& painter) {
  paintFrame(painter, Background);
  if (CROT == QLatin1String("R") || CROT == QLatin1String("L")) {
    drawText(painter, CTEXT);
    return;
  }
  // No turn: the lines stand unturned from the top-left corner in the widget's font.
  painter.save();
  painter.setFont(font());
  painter.setPen(CFNT.colour());
  const QRect client = clientRect();
  const QFontMetrics fm(font(), painter.device());
  int y = client.top();
  for (const QString& line : memoLines(CTEXT)) {
    painter.drawText(QPoint(client.left(), y + fm.ascent()), line.trimmed());
    y += fm.height();
  }
  painter.restore();
}

}  // namespace canvas
