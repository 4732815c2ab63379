/*
 * Turns stored font specifications into QFonts and measures text in a painter's current font.
 * ROTFONT reads a specification through readFontSpec, scales its height by the zoom and builds the
 * QFont with fontFromDescription. Fonts, text widths and line measures are each kept in a static
 * draw::RunMemo, so a print run makes each font and each measure only once. Fonts are keyed by the
 * specification bytes, angle, dpi and zoom; measures by the painter's font, the device's logical
 * dpi and the text. drawTextAt gives text to a draw::Recording device first and falls back to
 * QPainter::drawText.
 */
#include "render/textfonts.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QHashFunctions>
#include <algorithm>
#include <cmath>

#include "draw/recording.h"
#include "draw/runmemo.h"

namespace canvas {

// A zero divisor gives 0 instead of dividing. The product is taken in double, so int overflow
// cannot happen; for example, mulDiv(10, 96, 72) = 13.33, which rounds to 13.
int mulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  return int(std::lround(double(a) * double(b) / double(c)));
}

namespace {

bool flagOn(char c) { return c != '0' && c != ' '; }

// The pixel size at which `font` has a cell (ascent + descent) of `cell` pixels.
int pixelSizeForCell(QFont font, int cell) {
  // Measures the cell at pixel size `cell`, then scales in proportion. For example, cell 20
  // measuring 23 gives 400 / 23 = 17.39, so 17. A non-positive measure returns `cell` unchanged,
  // and the result is at least 1.
  font.setPixelSize(cell);
  const double measured = QFontMetricsF(font).height();
  if (measured <= 0) return cell;
  return std::max(1, int(std::lround(double(cell) * cell / measured)));
}

}  // namespace

int logicalDpiY(const QPaintDevice* device) {
  if (device) return device->logicalDpiY();
  if (auto* screen = QGuiApplication::primaryScreen()) return int(std::lround(screen->logicalDotsPerInchY()));
  return 96;
}

FontDescription readFontSpec(const layouts::FontSpec& spec, int dpi) {
  FontDescription d;
  if (spec.faceIsBlank()) return d;
  const QByteArray& b = spec.bytes();
  d.blankFace = false;
  // The face is cut to 31 characters.
  d.face = spec.face().left(31);
  // A point size becomes a negative height, that is an em. For example, 12 points at 96 dpi gives
  // -mulDiv(12, 96, 72) = -16.
  d.height = spec.isPointForm() ? -mulDiv(spec.pointSize(), dpi, 72) : spec.height();
  d.weight = spec.weight();
  d.italic = flagOn(b.at(8));
  d.underline = flagOn(b.at(9));
  return d;
}

QFont fontFromDescription(const FontDescription& d) {
  if (d.blankFace) return QGuiApplication::font();
  QFont f(d.face);
  f.setStyleStrategy(QFont::PreferMatch);
  // A weight of 0 or less means normal (400 on Qt's 1 to 1000 scale); any other weight is clamped
  // into that scale.
  f.setWeight(QFont::Weight(d.weight <= 0 ? 400 : std::clamp(d.weight, 1, 1000)));
  f.setItalic(d.italic);
  f.setUnderline(d.underline);
  f.setStrikeOut(false);
  if (d.height < 0)
    f.setPixelSize(-d.height);
  else if (d.height > 0)
    f.setPixelSize(pixelSizeForCell(f, d.height));
  // Height 0 asks for the face's default size, as Windows does.
  return f;
}

namespace {
TurnedFont makeTurnedFont(const layouts::FontSpec& spec, int angle, int dpi, double zoom) {
  FontDescription d = readFontSpec(spec, dpi);
  TurnedFont t;
  if (!d.blankFace) {
    // ceil rounds toward +infinity, so a negative em shrinks in size: -13 × 1.5 = -19.5 gives -19.
    // A height of 0 stays 0, which keeps the face's default size.
    d.height = int(std::ceil(double(d.height) * zoom));
    d.escapement = angle;
    t.height = d.height;
    t.escapement = angle;
  }
  t.font = fontFromDescription(d);
  return t;
}

struct FontKey {
  QByteArray spec;
  int angle;
  int dpi;
  double zoom;
  bool operator==(const FontKey&) const = default;
};
size_t qHash(const FontKey& k, size_t seed = 0) { return qHashMulti(seed, k.spec, k.angle, k.dpi, k.zoom); }

// What a measure of a text depends on: the font and the device's resolution.
struct MeasureKey {
  QFont font;
  int dpiX;
  int dpiY;
  QString text;
  bool operator==(const MeasureKey&) const = default;
};
size_t qHash(const MeasureKey& k, size_t seed = 0) { return qHashMulti(seed, k.font, k.dpiX, k.dpiY, k.text); }

MeasureKey measureKey(const QPainter& painter, const QString& text = QString()) {
  const QPaintDevice* device = painter.device();
  // With no device both dpi values are 0, so such measures share one key.
  return {painter.font(), device ? device->logicalDpiX() : 0, device ? device->logicalDpiY() : 0, text};
}

struct LineMeasures {
  int height;
  int ascent;
};

// Every copy of a print run makes the same fonts and measures the same texts: each once.
draw::RunMemo<FontKey, TurnedFont>& runFonts() {
  static draw::RunMemo<FontKey, TurnedFont> memo;
  return memo;
}
draw::RunMemo<MeasureKey, int>& runLengths() {
  static draw::RunMemo<MeasureKey, int> memo;
  return memo;
}
draw::RunMemo<MeasureKey, LineMeasures>& runLines() {
  static draw::RunMemo<MeasureKey, LineMeasures> memo;
  return memo;
}
LineMeasures lineMeasures(const QPainter& painter) {
  // Line height and ascent depend only on the font and device, so the key holds an empty text.
  return runLines().get(measureKey(painter), [&] {
    const QFontMetrics fm(painter.font(), painter.device());
    return LineMeasures{fm.height(), fm.ascent()};
  });
}
}  // namespace

TurnedFont ROTFONT(const layouts::FontSpec& spec, int angle, int dpi, double zoom) {
  // Zoom 0 is set to 1 before the key is made, so both share one memo entry.
  if (zoom == 0.0) zoom = 1.0;
  return runFonts().get(FontKey{spec.bytes(), angle, dpi, zoom}, [&] { return makeTurnedFont(spec, angle, dpi, zoom); });
}

TurnedFont ROTFONT(const layouts::FontSpec& spec, int angle, const QPaintDevice* device, double zoom) {
  return ROTFONT(spec, angle, logicalDpiY(device), zoom);
}

void turnPainter(QPainter& painter, int escapement) {
  // A whole number of turns leaves the painter alone. Otherwise 900 rotates by -90 degrees,
  // because Qt's y axis points down.
  if (escapement % 3600 != 0) painter.rotate(-double(escapement) / 10.0);
}

int GETTXHGT(const QPainter* painter, const QString& text) {
  (void)text;  // Every text of one font has the same height: the font's cell.
  // An inactive painter has no usable font or device, so the result is 0.
  if (!painter || !painter->isActive()) return 0;
  return lineMeasures(*painter).height;
}

int GETTXLEN(const QPainter* painter, const QString& text) {
  if (!painter || !painter->isActive()) return 0;
  return runLengths().get(measureKey(*painter, text), [&] {
    return QFontMetrics(painter->font(), painter->device()).horizontalAdvance(text);
  });
}

int textAscent(const QPainter* painter) {
  if (!painter || !painter->isActive()) return 0;
  return lineMeasures(*painter).ascent;
}

void drawTextAt(QPainter& painter, const QPointF& origin, const QString& text) {
  // When the recording declines the text, it is drawn the ordinary way below.
  if (auto* recording = dynamic_cast<draw::Recording*>(painter.device());
      recording && recording->recordText(painter, origin, text))
    return;
  painter.drawText(origin, text);
}

}  // namespace canvas
