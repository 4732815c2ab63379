#pragma once
// Fonts made from font specifications at a point size (FONTOBJECT and its relatives),
// for a printer's resolution (PRINTFONT), turned from the height form (ROTBFONT), and the
// font dialog filled from a font-dialog record (NEWCHOOSEFONT).

#include <QFont>
#include <QString>

#include "canvas/fontdialogrecord.h"
#include "canvas/fonts.h"
#include "layouts/fontspec.h"

class QPaintDevice;

namespace canvas {

// A font at a point size. `scale` counts when 0 < scale <= 100 (else 1). A blank face is
// Arial at the whole part of 10 x scale points; otherwise the size (2-5 in point form, 1-2
// in height form) times the scale, rounded. Weight above 500 is bold, below 300 light.
// Italic and underline are on for any character at 9 / 10 but "0" or NUL.
QFont FONTOBJECT(const layouts::FontSpec& spec, double scale = 1.0);
// As FONTOBJECT, the scale counting when 0 < scale <= 40, the size always characters 1-2
// times the scale, truncated.
QFont RFONTOBJECT(const layouts::FontSpec& spec, double scale = 1.0);
QFont PFONTOBJECT(const layouts::FontSpec& spec, double scale = 1.0);
// As RFONTOBJECT with characters 1-2 unscaled (the scale, 0 < scale <= 100, still scales the
// blank-face 10 points). With a device, a font of that device's pixel height for the point
// size, times the scale, truncated.
QFont PRINTFONT(const layouts::FontSpec& spec, double scale = 1.0, const QPaintDevice* device = nullptr);
// The height form only: height from 3-5 times the zoom, rounded up when the zoom is not 1,
// turned by `angle` (tenths of a degree) as ROTFONT turns.
TurnedFont ROTBFONT(const layouts::FontSpec& spec, int angle, double zoom = 1.0);

// Writes the record to the debug output, then shows the font dialog, with no owner,
// filled from it. The dialog's result.
int NEWCHOOSEFONT(const FontDialogRecord* record);

}  // namespace canvas
