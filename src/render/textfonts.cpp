#include "render/textfonts.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "draw/picturerun.h"

namespace canvas {

int mulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  return int(std::lround(double(a) * double(b) / double(c)));
}

namespace {

bool flagOn(char c) { return c != '0' && c != ' '; }

// The pixel size at which `font` has a cell (ascent + descent) of `cell` pixels.
int pixelSizeForCell(QFont font, int cell) {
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
  d.face = spec.face().left(31);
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
    d.height = int(std::ceil(double(d.height) * zoom));
    d.escapement = angle;
    t.height = d.height;
    t.escapement = angle;
  }
  t.font = fontFromDescription(d);
  return t;
}

// The font's key and the device's resolution: what a measure of a text depends on.
QString measureKey(const char* what, const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  return QLatin1String(what) + painter.font().key() + QLatin1Char('|') +
         QString::number(device ? device->logicalDpiX() : 0) + QLatin1Char('|') +
         QString::number(device ? device->logicalDpiY() : 0) + QLatin1Char('|');
}
}  // namespace

TurnedFont ROTFONT(const layouts::FontSpec& spec, int angle, int dpi, double zoom) {
  if (zoom == 0.0) zoom = 1.0;
  // Every copy of a print run makes the same fonts: each is made once in the run.
  if (!draw::PictureRun::active()) return makeTurnedFont(spec, angle, dpi, zoom);
  const QString key = QStringLiteral("rotfont|%1|%2|%3|%4")
                          .arg(QLatin1String(spec.bytes().toHex()))
                          .arg(angle)
                          .arg(dpi)
                          .arg(zoom, 0, 'g', 17);
  const QVariantList made = draw::PictureRun::value(key, [&] {
                              const TurnedFont t = makeTurnedFont(spec, angle, dpi, zoom);
                              return QVariant(QVariantList{QVariant::fromValue(t.font), t.height, t.escapement});
                            }).toList();
  return TurnedFont{made.at(0).value<QFont>(), made.at(1).toInt(), made.at(2).toInt()};
}

TurnedFont ROTFONT(const layouts::FontSpec& spec, int angle, const QPaintDevice* device, double zoom) {
  return ROTFONT(spec, angle, logicalDpiY(device), zoom);
}

void turnPainter(QPainter& painter, int escapement) {
  if (escapement % 3600 != 0) painter.rotate(-double(escapement) / 10.0);
}

int GETTXHGT(const QPainter* painter, const QString& text) {
  (void)text;  // Every text of one font has the same height: the font's cell.
  if (!painter || !painter->isActive()) return 0;
  if (!draw::PictureRun::active()) return QFontMetrics(painter->font(), painter->device()).height();
  return draw::PictureRun::value(measureKey("height|", *painter), [&] {
           return QVariant(QFontMetrics(painter->font(), painter->device()).height());
         }).toInt();
}

int GETTXLEN(const QPainter* painter, const QString& text) {
  if (!painter || !painter->isActive()) return 0;
  if (!draw::PictureRun::active()) return QFontMetrics(painter->font(), painter->device()).horizontalAdvance(text);
  // A text that every copy shows is measured once in a print run.
  return draw::PictureRun::value(measureKey("length|", *painter) + text, [&] {
           return QVariant(QFontMetrics(painter->font(), painter->device()).horizontalAdvance(text));
         }).toInt();
}

int textAscent(const QPainter* painter) {
  if (!painter || !painter->isActive()) return 0;
  if (!draw::PictureRun::active()) return QFontMetrics(painter->font(), painter->device()).ascent();
  return draw::PictureRun::value(measureKey("ascent|", *painter), [&] {
           return QVariant(QFontMetrics(painter->font(), painter->device()).ascent());
         }).toInt();
}

}  // namespace canvas
