/*
 * Base for turned text widgets: it stores font, rotation and alignment, paints through the
 * subclass's DRAW, and gives subclasses frame and text helpers.
 */
#include "canvas/turnedtextcontrol.h"

#include <QPaintEvent>
#include <QPainter>

#include "canvas/fonts.h"
#include "render/turnedtext.h"

namespace canvas {

namespace {
// Font bytes that are only whitespace count as blank.
bool blank(const QByteArray& bytes) { return bytes.trimmed().isEmpty(); }
}  // namespace

TurnedTextControl::TurnedTextControl(QWidget* owner, int id, const QString& toolTip) : QWidget(owner), id_(id) {
  setToolTip(toolTip);
  setEnabled(false);
  SETFONT(layouts::FontSpec(), QStringLiteral("C"));
}

void TurnedTextControl::SETFONT(const layouts::FontSpec& spec, const QString& rotation) {
  CFNT = blank(spec.bytes()) ? layouts::FontSpec::emptyTextDefault() : spec;
  // Only the first character counts, and the test is case-sensitive: "Right" sets R, while "r" or
  // "X" leave CROT unchanged.
  if (!rotation.isEmpty() && QStringLiteral("CLR").contains(rotation.left(1))) CROT = rotation.left(1);
}

void TurnedTextControl::SETFONT(const QString& spec, const QString& rotation) {
  SETFONT(layouts::FontSpec::fromText(spec), rotation);
}

void TurnedTextControl::setBorder(bool on) {
  border_ = on;
  update();
}

// The border takes one pixel on each side.
QRect TurnedTextControl::clientRect() const { return border_ ? rect().adjusted(1, 1, -1, -1) : rect(); }

void TurnedTextControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DRAW(painter);
}

void TurnedTextControl::paintFrame(QPainter& painter, QRgb background) const {
  if (border_) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // Shrunk by one so the one-pixel outline stays inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  painter.fillRect(clientRect(), QColor::fromRgb(background));
}

void TurnedTextControl::drawText(QPainter& painter, const QString& text) {
  TurnedTextStyle style;
  style.font = CFNT;
  // Empty fields fall back to centre.
  style.rotation = CROT.isEmpty() ? QLatin1Char('C') : CROT.at(0);
  style.alignment = CALIGN.isEmpty() ? QLatin1Char('C') : CALIGN.at(0);
  drawTurnedText(painter, clientRect(), style, text, TextInsets{2, 2, 2}, canvas::logicalDpiY(painter.device()));
}

}  // namespace canvas
