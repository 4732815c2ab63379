#pragma once
// What the kinds' preview pictures are drawn with: one ground, one palette and a few shapes, so
// that the pictures of the Selection menu look alike whichever kind draws its own.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <Qt>

#include "shell/stationerykind.h"

class QPainter;

namespace shell::preview {

inline const QColor kInk{40, 52, 70};
inline const QColor kLine{150, 160, 175};
inline const QColor kRed{196, 52, 52};
inline const QColor kBlue{46, 98, 168};
inline const QColor kGreen{58, 140, 84};
inline const QColor kGold{226, 170, 40};

// The previews' sans-serif face at `px` pixels.
QFont font(double px, bool bold = false);
// A sheet of stock with a soft shadow.
void paper(QPainter& p, const QRectF& r, const QColor& fill = Qt::white, double radius = 0);
// Grey strokes standing for lines of text.
void textLines(QPainter& p, const QRectF& r, int lines, double gap, bool ragged = true);
void text(QPainter& p, const QRectF& r, const QString& s, double px, const QColor& c, bool bold = false,
          int align = Qt::AlignCenter);
// A five-pointed star of outer radius `r` around `c`.
void star(QPainter& p, QPointF c, double r, const QColor& fill);

// `art` drawn at `size` over the shared ground, 24-bit colour; a null image for no art or no size.
QImage drawPicture(const PreviewArt& art, QSize size);

}  // namespace shell::preview
