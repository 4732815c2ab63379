#include "designers/bingo/bcontrol.h"

#include <QPainter>

#include "bingo/bingoset.h"
#include "designers/bingo/print/carddrawing.h"

namespace designers {

BCONTROL::BCONTROL(QWidget* canvas, int id, const bingo::BingoSet& set)
    : QWidget(canvas), set_(set), card_(set), id_(id) {
  setObjectName(QStringLiteral("BCONTROL"));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BCONTROL::SETFONT(const layouts::FontSpec& spec) {
  card_.SETFONT(spec);
  update();
}

void BCONTROL::SETHFONT(const layouts::FontSpec& spec) {
  card_.SETHFONT(spec);
  update();
}

bool BCONTROL::SETFREE(const QString& name) {
  if (!card_.SETFREE(name)) return false;
  update();
  return true;
}

void BCONTROL::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The canvas's own background shows along the edges the card does not reach.
  p.fillRect(rect(), palette().window());
  // One pixel to the left and one down, as the card has always sat in its frame.
  if (set_.fault().isEmpty())
    bingo::DRAWCARD(p, QRectF(-1, 1, width() - 1, height() - 1), card_.content(set_));
  else
    bingo::DRAWCARDNOTE(p, QRectF(-1, 1, width() - 1, height() - 1), set_.fault());
  // The bordered child window's own frame.
  p.setPen(Qt::black);
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace designers
