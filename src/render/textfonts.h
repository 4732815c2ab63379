#pragma once
// Fonts from font specifications and text measures, on any paint device.
//
// A font specification stores the height as Windows does: negative is the
// character height (the em), positive the whole cell, in logical units of the
// device it is drawn on. Angles are tenths of a degree counter-clockwise; Qt
// measures y downward, so a turn of 900 ("reads upward") is -90 degrees of the
// painter. ROTFONT only makes the font: the caller turns its painter with
// turnPainter().

#include <QFont>
#include <QString>

#include "layouts/fontspec.h"
#include "render/fontdescription.h"
#include "render/turnedfont.h"

class QPainter;
class QPaintDevice;

namespace canvas {

// a * b / c rounded to the nearest whole number, halves away from zero.
int mulDiv(int a, int b, int c);

// The logical pixels per inch of `device`, or of the screen when there is none.
int logicalDpiY(const QPaintDevice* device);

// Reads a specification; a point-form size is turned into a height at `dpi`.
// Italic and underline are on for any character but "0" or a blank (a blank is
// what a short or padded specification holds there).
FontDescription readFontSpec(const layouts::FontSpec& spec, int dpi);

// A QFont of that description. A blank face gives the application's default font.
QFont fontFromDescription(const FontDescription& d);

// The font of `spec` turned by `angle` and scaled by `zoom` (0 counts as 1). A
// point-form size is read at the resolution of `device` (the screen when null).
// The height is multiplied by the zoom and rounded toward +infinity (-19.5 gives
// -19). A blank face gives the default font, unturned and unzoomed.
TurnedFont ROTFONT(const layouts::FontSpec& spec, int angle, const QPaintDevice* device, double zoom = 1.0);
TurnedFont ROTFONT(const layouts::FontSpec& spec, int angle, int dpi, double zoom = 1.0);

// Turns `painter` about its current origin so that text drawn along +x reads as
// a font of that escapement would.
void turnPainter(QPainter& painter, int escapement);

// Text height (the font's line height) and width in the painter's current font,
// in its logical units; 0 for a null painter.
int GETTXHGT(const QPainter* painter, const QString& text);
int GETTXLEN(const QPainter* painter, const QString& text);
// The ascent of the painter's current font, in its logical units; 0 for a null painter.
int textAscent(const QPainter* painter);

// Draws one line of text in the painter's font and pen from its baseline start, as
// QPainter::drawText does; a recording takes plain text without it being shaped twice.
void drawTextAt(QPainter& painter, const QPointF& origin, const QString& text);

}  // namespace canvas
