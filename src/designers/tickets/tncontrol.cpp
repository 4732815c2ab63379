/*
 * Draws the ticket number field as a frame on its background colour with a sample word; Roman
 * numbering wins over random when both flags are set.
 */
#include "designers/tickets/tncontrol.h"

namespace designers {

TNCONTROL::TNCONTROL(QWidget* owner, int id) : TurnedTextControl(owner, id, QStringLiteral("Ticket number")) {}

QString TNCONTROL::sample() const {
  if (LROMAN) return QStringLiteral("RNUM");
  if (LRAND) return QStringLiteral("RAND");
  return QStringLiteral("NUM");
}

void TNCONTROL::DRAW(QPainter& painter) {
  paintFrame(painter, Background);
  drawText(painter, sample());
}

}  // namespace designers
