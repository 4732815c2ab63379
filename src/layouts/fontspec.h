#pragma once
// The fixed-width texts that store a text object's font and colours.
//
// Both live inside 80-character object descriptors at fixed character
// positions, so they are kept as 8-bit Windows-1252 bytes: one byte per
// character, never UTF-8, so a face name with an accented letter cannot shift
// the fields behind it.

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QString>
#include <optional>

namespace layouts {

// The lenient number reading of stored texts: leading blanks (and, for the
// zero-padded descriptor numbers, leading zeros) are skipped, an optional minus
// sign and the digits that follow are taken; a text without digits reads 0.
int lenientNumber(QByteArrayView text);

// `value` right-aligned in `width` characters with leading blanks, or with
// leading zeros after any minus sign ("-0005"). Values that do not fit are
// clamped to the largest that do, so the field keeps its width.
QByteArray rightAligned(int value, int width);
QByteArray zeroPadded(int value, int width);

// Windows-1252 at the engine boundary: one character per byte both ways.
QByteArray toWindows1252(const QString& text);
QString fromWindows1252(QByteArrayView bytes);

// `bytes` cut or blank-padded to exactly `width` characters.
QByteArray fixedWidth(QByteArrayView bytes, int width);

// Colour string: red, green and blue, each right-aligned in three characters;
// nine blanks mean no colour.
namespace colourstring {
constexpr int Length = 9;
QByteArray make(int red, int green, int blue);  // components clamped to 0..255
QByteArray make(const QColor& colour);
QByteArray none();                              // nine blanks
bool isNone(QByteArrayView text);
// The colour, or nothing for nine blanks (a transparent background).
std::optional<QColor> read(QByteArrayView text);
// The colour, black for nine blanks (a font specification's text colour).
QColor readOrBlack(QByteArrayView text);
// red + 256 * green + 65536 * blue, as stored colour values are compared.
quint32 colourValue(QByteArrayView text);
}  // namespace colourstring

// Font specification: 51 characters. Point form (first character "!"):
// 2-5 point size, 6-8 weight, 9 italic, 10 underline, 11-42 face, 43-51 colour.
// Height form (anything else first): 1-2 point size (not read), 3-5 height in
// logical units, then as the point form from 6.
class FontSpec {
 public:
  static constexpr int Length = 51;

  FontSpec();  // 51 blanks
  explicit FontSpec(QByteArrayView bytes);  // cut or blank-padded to 51
  static FontSpec fromText(const QString& text);

  // A point-form specification as the font dialog writes it: point sizes
  // outside 4..400 become 10, an empty face becomes "Arial". Italic and
  // underline are stored as "0" for off and as the character with code
  // `italicByte` / `underlineByte` for on.
  static FontSpec point(int points, int weight, int italicByte, int underlineByte, const QString& face,
                        const QColor& colour);

  // The defaults in use.
  static FontSpec newTextDefault();     // new rotatable texts and number fields
  static FontSpec emptyTextDefault();   // texts given an empty specification
  static FontSpec bingoDefault();       // bingo numbers and headers given an empty one

  const QByteArray& bytes() const { return bytes_; }
  QString text() const { return fromWindows1252(bytes_); }
  bool operator==(const FontSpec& o) const { return bytes_ == o.bytes_; }

  bool isPointForm() const { return bytes_.at(0) == '!'; }
  bool faceIsBlank() const;
  int pointSize() const;    // 2-5 in point form, 1-2 in height form
  int height() const;       // 3-5 of the height form; 0 in point form
  // Logical height on a device of `dpi` pixels per inch: -round(points * dpi / 72)
  // in point form, the stored height in height form.
  int logicalHeight(int dpi) const;
  int weight() const;
  int italicByte() const;     // 0 off, else the character code at 9
  int underlineByte() const;  // 0 off, else the character code at 10
  bool italic() const { return italicByte() != 0; }
  bool underline() const { return underlineByte() != 0; }
  QString face() const;       // trimmed
  QByteArray colourString() const { return bytes_.mid(42, 9); }
  QColor colour() const { return colourstring::readOrBlack(colourString()); }

 private:
  QByteArray bytes_;
};

}  // namespace layouts
