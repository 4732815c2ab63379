/*
 * Reads and writes the 80-byte object descriptor by 1-based position, and converts the object
 * texts stored beside it. Every write goes through put, which clips at the descriptor's end and
 * fits the value to the room left, so the bytes stay 80 long. The typed getters and setters map
 * fixed positions to numbers and enums: geometry at 52-71, flags at 72-79 and the kind letter at
 * 80. A position can mean different things by kind, as 72 does for layer, alignment and block
 * type. The new* factories start from 80 blanks, write zero-padded geometry and a nine-byte flag
 * run that ends in the kind letter.
 */
#include "layouts/descriptor.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace layouts {

Descriptor::Descriptor() : bytes_(Length, ' ') {}

Descriptor::Descriptor(QByteArrayView bytes) : bytes_(fixedWidth(bytes, Length)) {}

Descriptor Descriptor::fromText(const QString& text) { return Descriptor(toWindows1252(text)); }

bool Descriptor::isBlank() const {
  // Asked of every slot of every printed copy: looked at in place, not trimmed into a copy. A
  // free slot is all spaces and is compared at once; only other blanks need each byte looked at.
  static const QByteArray spaces(Length, ' ');
  if (bytes_ == spaces) return true;
  // Tabs, line feeds and the other control characters from 9 to 13 count as blank too, so a slot
  // holding only such characters is free.
  return std::all_of(bytes_.cbegin(), bytes_.cend(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Returning a space outside 1..80 lets callers probe any position without a range check;
// kindLetter relies on this for position 80.
char Descriptor::at(int pos) const { return pos >= 1 && pos <= Length ? bytes_.at(pos - 1) : ' '; }

QByteArray Descriptor::mid(int pos, int len) const { return bytes_.mid(pos - 1, len); }

void Descriptor::put(int pos, int len, QByteArrayView value) {
  if (pos < 1 || len <= 0) return;
  // Clips at the end of the descriptor: put(78, 5, "12345") gets room 3 and writes "123" at 78-80,
  // so the array never grows.
  const int room = std::min(len, Length - pos + 1);
  if (room <= 0) return;
  bytes_.replace(pos - 1, room, fixedWidth(value, room));
}

// The same seven letters as the Kind enum.
bool Descriptor::hasKnownKind() const {
  switch (kindLetter()) {
    case 'I': case 'R': case 'D': case 'N': case 'B': case 'Y': case 'X':
      return true;
    default:
      return false;
  }
}

// Each geometry field is five bytes: x at 52-56, y 57-61, w 62-66, h 67-71.
int Descriptor::number(int pos) const { return lenientNumber(bytes_.mid(pos - 1, 5)); }
int Descriptor::x() const { return number(52); }
int Descriptor::y() const { return number(57); }
int Descriptor::w() const { return number(62); }
int Descriptor::h() const { return number(67); }

void Descriptor::setGeometry(int x, int y, int w, int h) {
  put(52, 20, rightAligned(x, 5) + rightAligned(y, 5) + rightAligned(w, 5) + rightAligned(h, 5));
}

void Descriptor::putNew(int x, int y, int w, int h) {
  // Zero-padded rather than blank-padded: x 7 is written "00007".
  put(52, 20, zeroPadded(x, 5) + zeroPadded(y, 5) + zeroPadded(w, 5) + zeroPadded(h, 5));
}

Layer Descriptor::layer() const {
  switch (at(72)) {
    case 'O': return Layer::Over;
    case 'U': return Layer::Under;
    case 'B': return Layer::Background;
    // Any letter other than O, U or B reads as Blank, including a space.
    default: return Layer::Blank;  // painted after the over layer, as a blank is
  }
}

// Only 'B' becomes 'S'; any other byte, a blank included, becomes 'B'.
void Descriptor::toggleImageFit() { set(73, at(73) == 'B' ? 'S' : 'B'); }

// Zero-based 76 is 1-based 77, so this reads 77-79, the field rotate writes.
int Descriptor::rotation() const { return lenientNumber(bytes_.mid(76, 3)); }

void Descriptor::rotate() {
  // Quarter turns wrap: 270 becomes 360 and is stored as "000".
  int r = rotation() + 90;
  if (r >= 360) r = 0;
  put(77, 3, zeroPadded(r, 3));
}

bool Descriptor::isBackgroundPicture() const {
  // A frame picture (74 'T') in the background layer is excluded.
  return kindLetter() == 'I' && !isFramePicture() && at(72) == 'B';
}

Align Descriptor::alignment() const {
  switch (at(72)) {
    case 'L': return Align::Left;
    case 'R': return Align::Right;
    default: return Align::Centre;
  }
}

void Descriptor::setAlignment(Align a) { set(72, a == Align::Left ? 'L' : a == Align::Right ? 'R' : 'C'); }

Turn Descriptor::turn() const {
  const char t = at(73);
  if (kindLetter() == 'N') return t == 'R' ? Turn::Right : t == 'L' ? Turn::Left : Turn::None;
  // For every kind but "N", only 'R' turns right; any other byte, a blank included, turns left, so
  // None is never returned.
  return t == 'R' ? Turn::Right : Turn::Left;
}

BlockType Descriptor::blockType() const {
  switch (at(72)) {
    case 'C': return BlockType::Text;
    case 'M': return BlockType::Merge;
    case 'R': return BlockType::RightAligned;
    default: return BlockType::LeftAligned;
  }
}

QDate Descriptor::calendarStart() const {
  const QByteArray d = mid(1, 10);
  static const QRegularExpression fixed(QStringLiteral("^(\\d\\d)/(\\d\\d)/(\\d{4})$"));
  const auto m = fixed.match(QString::fromLatin1(d));
  if (!m.hasMatch()) return {};
  // Captures are month, day, year; QDate gives an invalid date when they name no real day, such as
  // month 13.
  return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
}

void Descriptor::setCalendarStart(int month, int year) {
  // The day is always written as "01".
  put(1, 10, zeroPadded(month, 2) + "/01/" + zeroPadded(year, 4));
}

Descriptor Descriptor::newImage(int x, int y) {
  Descriptor d;
  d.putNew(x, y, 50, 50);
  // Over layer (72), proportional fit (73), kind "I" (80).
  d.put(72, 9, "OB      I");
  return d;
}

Descriptor Descriptor::newFramePicture(int x, int y) {
  Descriptor d;
  d.putNew(x, y, 50, 50);
  // Over layer, stretched ('S'), frame flag 'T' at 74.
  d.put(72, 9, "OST     I");
  return d;
}

Descriptor Descriptor::newBackground(int canvasWidth, int canvasHeight) {
  Descriptor d;
  // Inset 40 on each side: an 800 by 600 canvas gives 40, 40, 720, 520.
  d.putNew(40, 40, canvasWidth - 80, canvasHeight - 80);
  d.put(72, 9, "B       I");
  return d;
}

Descriptor Descriptor::newTextBlock(int x, int y) {
  Descriptor d;
  d.put(1, 4, ".RTF");
  d.putNew(x, y, 50, 50);
  d.put(72, 9, "C0000000R");
  return d;
}

Descriptor Descriptor::newAddressBlock(int x, int y) {
  Descriptor d;
  d.put(1, 4, ".RTF");
  d.putNew(x, y, 300, 100);
  d.put(72, 9, "M0000000R");
  return d;
}

Descriptor Descriptor::newRotText(int x, int y, Turn turn) {
  Descriptor d;
  d.setFont(FontSpec::newTextDefault());
  d.putNew(x, y, 50, 50);
  d.put(72, 9, turn == Turn::Right ? "CRD00000D" : "CLD00000D");
  return d;
}

Descriptor Descriptor::newNumber(int x, int y, Turn turn) {
  Descriptor d;
  d.setFont(FontSpec::newTextDefault());
  d.putNew(x, y, 50, 50);
  // Centred at 72, the turn letter at 73, 'A' (not roman) at 74, '0' (not random) at 75.
  d.put(72, 9, turn == Turn::Right ? "CRA00000N" : turn == Turn::Left ? "CLA00000N" : "CCA00000N");
  return d;
}

Descriptor Descriptor::newBingoCard(int x, int y) {
  Descriptor d;
  d.put(1, 51, "!  7270000Times New Roman");  // no colour string: the card's numbers are black
  d.putNew(x, y, 277, 332);
  d.put(72, 9, "V0000000B");
  return d;
}

Descriptor Descriptor::newCalendar(int x, int y, int year) {
  Descriptor d;
  d.setCalendarStart(1, year);
  d.putNew(x, y, 266, 315);
  d.put(72, 9, "00000000Y");
  return d;
}

QString newRotTextText() { return QStringLiteral("TEXT"); }

QString newAddressBlockText() {
  return QStringLiteral(
      "<|FIRSTNAME|> <|LASTNAME|>\r\n<|COMPANY|>\r\n<|ADDRESS1|>\r\n<|ADDRESS2|>\r\n<|CITY|>, <|STATE|>  <|ZIP|>");
}

QString newBingoCardText() { return writeBingoText({QStringLiteral("freespot.bmp"), QStringLiteral("!  7270000Times New Roman")}); }

BingoText readBingoText(const QString& text) {
  BingoText t;
  const qsizetype cut = text.indexOf(QLatin1String("\r\n"));
  // Without a CR LF the whole text is the free spot and the header font stays empty.
  if (cut < 0) {
    t.freeSpot = text.trimmed();
    return t;
  }
  t.freeSpot = text.left(cut).trimmed();
  // Only the first CR LF splits; any later ones stay inside the header font, which is trimmed only
  // at its ends.
  t.headerFont = text.mid(cut + 2).trimmed();
  return t;
}

QString writeBingoText(const BingoText& t) { return t.freeSpot.trimmed() + QLatin1String("\r\n") + t.headerFont.trimmed(); }

QString writeHighlightedDates(const QList<QDate>& dates) {
  QString out;
  for (const QDate& d : dates) {
    if (!d.isValid()) continue;
    // Invalid dates are skipped, and every line, the last included, ends in CR LF; an empty list
    // gives an empty string.
    out += d.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1String("\r\n");
  }
  return out;
}

QString fourDigitDateFormat(const QLocale& locale) {
  QString f = locale.dateFormat(QLocale::ShortFormat);
  // Every "yy" is widened: "M/d/yy" becomes "M/d/yyyy"; a format that already has "yyyy" is left
  // alone.
  if (!f.contains(QLatin1String("yyyy"))) f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  return f;
}

QDate readHighlightedDate(const QString& raw, const QLocale& locale) {
  static const QRegularExpression fixed(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
  const QString line = raw.trimmed();
  if (line.isEmpty()) return {};
  QDate d;
  const auto m = fixed.match(line);
  if (m.hasMatch()) d = QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
  // The local format is tried when the fixed order does not match or names no real day, such as
  // month 13.
  if (!d.isValid()) d = locale.toDate(line, fourDigitDateFormat(locale));
  return d;
}

QList<QDate> readHighlightedDates(const QString& text, const QLocale& locale) {
  QList<QDate> dates;
  // The CR LF alternative comes first, so a Windows line end splits once; any empty pieces read as
  // no date and are skipped.
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
  for (const QString& line : text.split(lineBreak)) {
    const QDate d = readHighlightedDate(line, locale);
    if (d.isValid()) dates.append(d);
  }
  return dates;
}

}  // namespace layouts
