/*
 * Builds QFonts from stored font specifications at several scalings: point form for the screen,
 * height form either scaled or for a printer's resolution, and a turned font with an escapement.
 * All of them share the scale check in takenScale and the flag reading in flaggedFont.
 * NEWCHOOSEFONT copies a font-dialog record into the NEWGETFONT fields and shows that dialog.
 */
#include "canvas/fontobjects.h"

#include <QDebug>
#include <QPaintDevice>
#include <cmath>

#include "canvas/newgetfont.h"
#include "gui/ask.h"

namespace canvas {

namespace {

double takenScale(double scale, double most) {
  // Anything non-finite, zero, negative or above the cap falls back to 1: with a cap of 100, both
  // 150 and NaN give 1.
  return std::isfinite(scale) && scale > 0 && scale <= most ? scale : 1.0;
}

int charCode(const QByteArray& bytes, int position) {
  // Position is 1-based; a spec too short to reach it reads as 0, which counts as off.
  return bytes.size() >= position ? static_cast<unsigned char>(bytes.at(position - 1)) : 0;
}

// The flags every one of these fonts takes from its stored font description.
QFont flaggedFont(const layouts::FontSpec& spec) {
  QFont f(spec.face());
  const int weight = spec.weight();
  // Weights map to three steps: 700 is bold, 300 to 500 are normal, and 200 is light.
  f.setWeight(weight > 500 ? QFont::Bold : weight < 300 ? QFont::Light : QFont::Normal);
  const int italic = charCode(spec.bytes(), 9), underline = charCode(spec.bytes(), 10);
  f.setItalic(italic != '0' && italic != 0);
  f.setUnderline(underline != '0' && underline != 0);
  return f;
}

QFont blankFaceFont(double scale) {
  QFont f(QStringLiteral("Arial"));
  // The size is truncated and held to at least 1: scale 1.25 gives 12 points, while scale 0.05
  // gives int(0.5) = 0, which is raised to 1.
  f.setPointSize(std::max(1, int(10 * scale)));
  f.setWeight(QFont::Normal);
  return f;
}

void setPoints(QFont& f, int points) {
  // A size of 0 leaves the face's own size, as the library's font does.
  if (points > 0) f.setPointSize(points);
}

int sizeOfHeightForm(const layouts::FontSpec& spec) {
  return layouts::lenientNumber(QByteArrayView(spec.bytes()).first(2));
}

QFont heightFormFont(const layouts::FontSpec& spec, double scale, double most, bool scaled) {
  scale = takenScale(scale, most);
  if (spec.faceIsBlank()) return blankFaceFont(scale);
  QFont f = flaggedFont(spec);
  // Scaled sizes are truncated: 11 at scale 1.5 is 16.5, which gives 16.
  setPoints(f, scaled ? int(sizeOfHeightForm(spec) * scale) : sizeOfHeightForm(spec));
  return f;
}

}  // namespace

QFont FONTOBJECT(const layouts::FontSpec& spec, double scale) {
  scale = takenScale(scale, 100);
  if (spec.faceIsBlank()) return blankFaceFont(scale);
  QFont f = flaggedFont(spec);
  // Here the size is rounded instead: 11 at scale 1.5 gives 17.
  setPoints(f, int(std::lround(spec.pointSize() * scale)));
  return f;
}

QFont RFONTOBJECT(const layouts::FontSpec& spec, double scale) { return heightFormFont(spec, scale, 40, true); }

QFont PFONTOBJECT(const layouts::FontSpec& spec, double scale) { return RFONTOBJECT(spec, scale); }

QFont PRINTFONT(const layouts::FontSpec& spec, double scale, const QPaintDevice* device) {
  // The font is built unscaled; the scale is applied below to the pixel height instead.
  QFont f = heightFormFont(spec, scale, 100, false);
  if (!device) return f;
  scale = takenScale(scale, 100);
  // The device's height for that point size, scaled: a font of that many device pixels.
  const int points = f.pointSize() > 0 ? f.pointSize() : 0;
  // Points become device pixels and are then scaled and truncated: 12 points at 600 dpi is 100
  // pixels, and scale 0.5 makes that 50.
  const int height = int(std::lround(double(points) * logicalDpiY(device) / 72.0) * scale);
  QFont printed(f);
  // With no usable height the font keeps its point size.
  if (height > 0) printed.setPixelSize(height);
  return printed;
}

TurnedFont ROTBFONT(const layouts::FontSpec& spec, int angle, double zoom) {
  FontDescription d = readFontSpec(spec, logicalDpiY(nullptr));
  TurnedFont t;
  // A blank face keeps the description as read, and the turned font's height and escapement stay
  // at their defaults.
  if (!d.blankFace) {
    // Characters 3 to 5 of the spec hold the height.
    const int height = layouts::lenientNumber(QByteArrayView(spec.bytes()).sliced(2, 3));
    // Zoom rounds the height up: 10 at zoom 1.25 becomes 13, while zoom 1 keeps the stored height
    // exactly.
    d.height = zoom != 1.0 ? int(std::ceil(double(height) * zoom)) : height;
    d.escapement = angle;
    t.height = d.height;
    t.escapement = angle;
  }
  t.font = fontFromDescription(d);
  return t;
}

int NEWCHOOSEFONT(const FontDialogRecord* record) {
  // A null record shows no dialog and gives 0.
  if (!record) return 0;
  qDebug().noquote() << "height" << record->height << "face" << record->face << "italic" << record->italic
                     << "weight" << record->weight << "underline" << record->underline << "strikeout"
                     << record->strikeOut << "colour" << record->colour.red() << record->colour.green()
                     << record->colour.blue();
  NEWGETFONT dialog(nullptr);
  dialog.CFACE = record->face.trimmed();
  // Converts the logical height to points at the screen's resolution and drops the sign: -16 at 96
  // dpi gives 12.
  dialog.NSIZE = std::abs(std::lround(double(record->height) * 72.0 / logicalDpiY(nullptr)));
  const bool bold = record->weight > 500, italic = record->italic != 0;
  dialog.NSTYLE = bold && italic ? NEWGETFONT::BoldItalic
                  : bold         ? NEWGETFONT::Bold
                  : italic       ? NEWGETFONT::Italic
                                 : NEWGETFONT::Regular;
  dialog.LULIN = record->underline != 0;
  dialog.LSTKO = record->strikeOut != 0;
  dialog.NRED = record->colour.red();
  dialog.NGREEN = record->colour.green();
  dialog.NBLUE = record->colour.blue();
  // SETVALUES runs after every field is set and before the dialog is shown.
  dialog.SETVALUES();
  return gui::asker().dialog(dialog);
}

}  // namespace canvas
