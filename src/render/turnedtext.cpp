/*
 * Draws a multi-line text field turned by a rotation letter. memoLines splits and wraps the stored
 * text, and drawTurnedText makes the font with ROTFONT. For each trimmed line it measures the
 * width with GETTXLEN and works out the line's start from the rotation, alignment and insets. It
 * then turns the painter about that start for that line alone. Successive lines move one GETTXHGT
 * line height away from the first.
 */
#include "render/turnedtext.h"

#include <QPainter>
#include <QTransform>

#include "render/textfonts.h"

namespace canvas {

QStringList memoLines(const QString& text, int width) {
  QStringList out;
  if (text.isEmpty()) return out;
  QString normalised = text;
  // CR LF is replaced first so that it counts as one line end and not two.
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // A final line end closes the last line; it does not open an empty one.
  if (normalised.endsWith(QLatin1Char('\n'))) normalised.chop(1);
  for (QString line : normalised.split(QLatin1Char('\n'))) {
    // A width of 0 or less turns off breaking.
    while (width > 0 && line.size() > width) {
      // The search runs backward from index width-1. For example, with width 10, "abcd efghijklm"
      // has a blank at 4, so cut = 5 and the lines are "abcd " and "efghijklm". With no blank, or
      // a blank only at index 0, the cut falls at the width.
      qsizetype cut = line.lastIndexOf(QLatin1Char(' '), width - 1);
      if (cut <= 0)
        cut = width;
      else
        cut += 1;  // the blank stays with the piece it ends
      out.append(line.left(cut));
      line = line.mid(cut);
    }
    out.append(line);
  }
  return out;
}

int escapementOf(QChar rotation) {
  if (rotation == QLatin1Char('R')) return 2700;
  if (rotation == QLatin1Char('L')) return 900;
  return 0;
}

void drawTurnedText(QPainter& painter, const QRect& field, const TurnedTextStyle& style, const QString& text,
                    const TextInsets& insets, int dpi, double zoom) {
  const QChar rot = style.rotation;
  const QChar align = style.alignment;
  const int escapement = escapementOf(rot);
  const TurnedFont font = ROTFONT(style.font, escapement, dpi, zoom);

  painter.save();
  painter.setFont(font.font);
  painter.setPen(style.font.colour());
  painter.setBackgroundMode(Qt::TransparentMode);

  const int ascent = textAscent(&painter);
  const int lineHeight = GETTXHGT(&painter, QString());
  const int left = field.x();
  const int top = field.y();
  const int right = field.x() + field.width();
  const int bottom = field.y() + field.height();

  int nOff = 0;
  for (const QString& raw : memoLines(text)) {
    const QString line = raw.trimmed();
    const int s = GETTXLEN(&painter, line);
    QPoint start;
    if (rot == QLatin1Char('R')) {
      // Along a downward line y grows with the text. For centring, with top 0, height 100 and s
      // 30: y = 100 - 50 - 15 = 35.
      const int y = align == QLatin1Char('L')   ? top + insets.start
                    : align == QLatin1Char('R') ? bottom - insets.end - s
                                                : bottom - field.height() / 2 - s / 2;
      // Lines stack leftward, from the right edge inward.
      start = QPoint(right - insets.edge - nOff, y);
    } else if (rot == QLatin1Char('L')) {
      const int y = align == QLatin1Char('L')   ? bottom - insets.start
                    : align == QLatin1Char('R') ? top + insets.end + s
                                                : bottom - field.height() / 2 + s / 2;
      start = QPoint(left + insets.edge + nOff, y);
    } else {
      const int x = align == QLatin1Char('L')   ? left + insets.start
                    : align == QLatin1Char('R') ? right - insets.end - s
                                                : left + field.width() / 2 - s / 2;
      start = QPoint(x, top + insets.edge + nOff);
    }
    // Only the transformation changes for a line: it alone is put back, not the whole state.
    const QTransform outer = painter.transform();
    painter.translate(start);
    turnPainter(painter, font.escapement);
    // The start point is the top of the character cell at the line's start.
    drawTextAt(painter, QPointF(0, ascent), line);
    // Putting the outer transform back keeps each line's translate and turn from adding to the
    // next one.
    painter.setTransform(outer);
    nOff += lineHeight;
  }
  painter.restore();
}

}  // namespace canvas
