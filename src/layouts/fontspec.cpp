/*
 * Reads and writes the fixed-width byte texts that hold numbers, colours and font specifications
 * inside stored descriptors. lenientNumber reads every numeric field. rightAligned and zeroPadded
 * write numbers and clamp them so a field keeps its width, and fixedWidth cuts or pads texts. The
 * colour string helpers build and parse three 3-character components. FontSpec builds its bytes
 * from these writers and reads them back through lenientNumber at fixed offsets.
 */
#include "layouts/fontspec.h"

#include "files/codepage.h"

#include <algorithm>
#include <cmath>

namespace layouts {

int lenientNumber(QByteArrayView text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '0')) ++i;
  bool negative = false;
  if (i < n && text[i] == '-') {
    negative = true;
    ++i;
  }
  long long value = 0;
  // Reading stops at the first non-digit: "12a3" reads 12, and "abc" reads 0.
  while (i < n && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i] - '0');
    if (value > 1000000000LL) break;  // no stored field is that wide; stop before overflow
    ++i;
  }
  return int(negative ? -value : value);
}

namespace {
// Width 3 gives hi = 999 and lo = -99, so 1234 becomes 999 and -500 becomes -99.
int clampToWidth(int value, int width) {
  long long hi = 1;
  for (int i = 0; i < width; ++i) hi *= 10;
  hi -= 1;                         // 99999 for five characters
  long long lo = -(hi / 10);       // -9999: the minus sign takes one character
  return int(std::clamp<long long>(value, lo, hi));
}
}  // namespace

QByteArray rightAligned(int value, int width) {
  // rightAligned(7, 4) gives "   7".
  return QByteArray::number(clampToWidth(value, width)).rightJustified(width, ' ');
}

QByteArray zeroPadded(int value, int width) {
  const int v = clampToWidth(value, width);
  // A negative value keeps its sign first: -5 in width 5 gives "-" + "0005".
  if (v < 0) return '-' + QByteArray::number(-v).rightJustified(width - 1, '0');
  return QByteArray::number(v).rightJustified(width, '0');
}

QByteArray toWindows1252(const QString& text) { return files::toCp1252(text); }

QString fromWindows1252(QByteArrayView bytes) { return files::fromCp1252(bytes); }

QByteArray fixedWidth(QByteArrayView bytes, int width) {
  // The text is cut first and then padded, so the result is exactly `width` bytes either way.
  QByteArray out = bytes.first(std::min<qsizetype>(bytes.size(), width)).toByteArray();
  if (out.size() < width) out.append(QByteArray(width - out.size(), ' '));
  return out;
}

namespace colourstring {

QByteArray make(int red, int green, int blue) {
  // make(255, 0, 10) gives "255  0 10", each component clamped to 0..255 before it is written.
  return rightAligned(std::clamp(red, 0, 255), 3) + rightAligned(std::clamp(green, 0, 255), 3) +
         rightAligned(std::clamp(blue, 0, 255), 3);
}

QByteArray make(const QColor& colour) { return make(colour.red(), colour.green(), colour.blue()); }

QByteArray none() { return QByteArray(Length, ' '); }

bool isNone(QByteArrayView text) {
  // Blank over its width, a short text padded with blanks; asked of every printed block.
  const QByteArrayView t = text.first(std::min<qsizetype>(text.size(), Length));
  return std::all_of(t.begin(), t.end(), [](char c) { return c == ' '; });
}

std::optional<QColor> read(QByteArrayView text) {
  if (isNone(text)) return std::nullopt;
  const QByteArray t = fixedWidth(text, Length);
  // Each 3-byte group is read leniently and clamped, so "  0" and "000" both read 0, and "999"
  // reads 255.
  auto part = [&](int at) { return std::clamp(lenientNumber(t.mid(at, 3)), 0, 255); };
  return QColor(part(0), part(3), part(6));
}

QColor readOrBlack(QByteArrayView text) { return read(text).value_or(QColor(0, 0, 0)); }

quint32 colourValue(QByteArrayView text) {
  const QColor c = readOrBlack(text);
  // Red 1, green 2, blue 3 gives 1 + 512 + 196608 = 197121.
  return quint32(c.red()) + 256u * quint32(c.green()) + 65536u * quint32(c.blue());
}

}  // namespace colourstring

FontSpec::FontSpec() : bytes_(Length, ' ') {}

FontSpec::FontSpec(QByteArrayView bytes) : bytes_(fixedWidth(bytes, Length)) {}

FontSpec FontSpec::fromText(const QString& text) { return FontSpec(toWindows1252(text)); }

FontSpec FontSpec::point(int points, int weight, int italicByte, int underlineByte, const QString& face,
                         const QColor& colour) {
  QByteArray size = rightAligned(points, 4);
  const int readBack = lenientNumber(size);
  // The check is made on the value read back after clamping to four characters: 12345 clamps to
  // 9999, falls outside 4..400, and becomes 10.
  if (readBack < 4 || readBack > 400) size = rightAligned(10, 4);
  auto flag = [](int byte) { return byte == 0 ? '0' : char(byte & 0xFF); };
  QString faceName = face.trimmed();
  if (faceName.isEmpty()) faceName = QStringLiteral("Arial");
  // "!", 4 size, 3 weight, 1 italic, 1 underline, 32 face and 9 colour make the 51 bytes of
  // Length.
  QByteArray b = "!" + size + rightAligned(weight, 3);
  b.append(flag(italicByte));
  b.append(flag(underlineByte));
  b.append(fixedWidth(toWindows1252(faceName), 32));
  b.append(colourstring::make(colour));
  return FontSpec(b);
}

// Height form: "10" point size, "-13" height, weight "700", italic and underline off, colour
// black. The empty-text default differs only in weight "800".
FontSpec FontSpec::newTextDefault() { return FontSpec("10-1370000Arial" + QByteArray(27, ' ') + "000000000"); }
FontSpec FontSpec::emptyTextDefault() { return FontSpec("10-1380000Arial" + QByteArray(27, ' ') + "000000000"); }
FontSpec FontSpec::bingoDefault() {
  // Point form: mid(1,4) is "  72", read as 72 points, with weight 700 and "Times New Roman"
  // padded to 32.
  return FontSpec("!  7270000Times New Roman" + QByteArray(17, ' ') + "000000000");
}

bool FontSpec::faceIsBlank() const { return bytes_.mid(10, 32).trimmed().isEmpty(); }

int FontSpec::pointSize() const {
  // The point form reads bytes 1..4; the height form reads the first two, which height() then
  // ignores.
  return isPointForm() ? lenientNumber(bytes_.mid(1, 4)) : lenientNumber(bytes_.mid(0, 2));
}

int FontSpec::height() const { return isPointForm() ? 0 : lenientNumber(bytes_.mid(2, 3)); }

int FontSpec::logicalHeight(int dpi) const {
  if (!isPointForm()) return height();
  // 12 points at 96 dpi gives -round(12 * 96 / 72) = -16.
  return -int(std::lround(double(pointSize()) * dpi / 72.0));
}

int FontSpec::weight() const { return lenientNumber(bytes_.mid(5, 3)); }

int FontSpec::italicByte() const {
  // A blank reads as off: a specification padded with blanks must not turn text italic.
  const char c = bytes_.at(8);
  return (c == '0' || c == ' ') ? 0 : static_cast<unsigned char>(c);
}

int FontSpec::underlineByte() const {
  // A blank reads as off: a specification padded with blanks must not turn text underlined.
  const char c = bytes_.at(9);
  return (c == '0' || c == ' ') ? 0 : static_cast<unsigned char>(c);
}

QString FontSpec::face() const { return fromWindows1252(bytes_.mid(10, 32)).trimmed(); }

}  // namespace layouts
