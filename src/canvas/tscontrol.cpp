/*
 * Draws the numbering sample: its frame and background, then a word chosen by its flags.
 */
#include "canvas/tscontrol.h"

#include <QPainter>
#include "canvas/fonts.h"
#include "render/turnedtext.h"

namespace canvas {

TSCONTROL::TSCONTROL(QWidget* owner, int id) : TurnedTextControl(owner, id, QString()) {}

QString TSCONTROL::sample() const {
  // LROW wins when both flags are set.
  if (LROW) return QStringLiteral("ROW");
  if (LALPHA) return QStringLiteral("SEC");
  return QStringLiteral("NUM");
}

void TSCONTROL::DRAW(QPainter& painter) {
  paintFrame(painter, Background);
  drawText(painter, sample());
}

}  // namespace canvas
