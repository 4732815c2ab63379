#pragma once
// The object descriptor: 80 characters that store one canvas object of a
// layout (head, geometry, flags, kind letter), and the object texts stored
// beside it.
//
// Positions are 1-based as the stored format counts them. The bytes are
// Windows-1252, one per character, end to end: a descriptor read from a table
// and written back is the same 80 bytes.

#include "layouts/fontspec.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QRect>
#include <QString>
#include "layouts/bingotext.h"

namespace layouts {

enum class Kind : char {
  Image = 'I',
  RichText = 'R',
  RotText = 'D',
  Number = 'N',
  Bingo = 'B',
  Calendar = 'Y',
  HiddenCalendar = 'X',
};

// The layer of a picture (position 72).
enum class Layer : char { Over = 'O', Under = 'U', Background = 'B', Blank = ' ' };

// How a picture fills its box (position 73): "B" reduced to fit with its
// proportions kept and never enlarged; anything else stretched over the box.
enum class ImageFit { FitProportional, Stretch };

enum class Align { Left, Centre, Right };
// Turn of a text or number: none, 90 degrees right (reads top to bottom),
// 90 degrees left (reads bottom to top).
enum class Turn { None, Right, Left };
// Kind of a rich-text block (position 72).
enum class BlockType { Text, Merge, RightAligned, LeftAligned };

class Descriptor {
 public:
  static constexpr int Length = 80;

  Descriptor();  // 80 blanks: an empty slot
  // Cut or blank-padded to 80 characters.
  explicit Descriptor(QByteArrayView bytes);
  static Descriptor fromText(const QString& text);  // as a table field gives it

  const QByteArray& bytes() const { return bytes_; }
  QString text() const { return fromWindows1252(bytes_); }
  bool operator==(const Descriptor& o) const { return bytes_ == o.bytes_; }

  bool isBlank() const;
  char at(int pos) const;                  // 1-based; ' ' outside 1..80
  QByteArray mid(int pos, int len) const;  // 1-based
  // Writes `value`, cut or blank-padded to `len`, at 1-based `pos`.
  void put(int pos, int len, QByteArrayView value);
  void set(int pos, char c) { put(pos, 1, QByteArrayView(&c, 1)); }

  char kindLetter() const { return at(80); }
  // True for the kind letters the system builds objects for.
  bool hasKnownKind() const;

  // Geometry, 52-71, read leniently (blank or zero padding, minus sign).
  int x() const;
  int y() const;
  int w() const;
  int h() const;
  QRect geometry() const { return {x(), y(), w(), h()}; }
  // Writes X, Y, W, H right-aligned with leading blanks, as moves and saves do.
  void setGeometry(int x, int y, int w, int h);

  QByteArray head() const { return mid(1, 51); }
  void setHead(QByteArrayView head) { put(1, 51, head); }

  // Kind "I".
  Layer layer() const;
  void setLayer(Layer l) { set(72, char(l)); }
  ImageFit imageFit() const { return at(73) == 'B' ? ImageFit::FitProportional : ImageFit::Stretch; }
  void toggleImageFit();  // "B" <-> "S"
  bool isFramePicture() const { return at(74) == 'T'; }
  int rotation() const;   // 77-79; blanks read 0
  void rotate();          // +90; 360 or more becomes "000"
  void resetRotation() { put(77, 3, "000"); }
  bool isBackgroundPicture() const;  // an ordinary picture in the background layer

  // Kinds "D", "N", "B": the font specification in 1-51.
  FontSpec font() const { return FontSpec(mid(1, 51)); }
  void setFont(const FontSpec& f) { put(1, 51, f.bytes()); }
  // Kinds "D", "N": alignment at 72 (anything but L, C, R centres).
  Align alignment() const;
  void setAlignment(Align a);
  // Kind "D": "R" right, anything else left. Kind "N": "R", "L", else none.
  Turn turn() const;
  // Kind "N".
  bool roman() const { return at(74) == 'R'; }
  void toggleRoman() { set(74, roman() ? 'A' : 'R'); }
  bool randomOrder() const { return at(75) == 'R'; }
  void toggleRandomOrder() { set(75, randomOrder() ? '0' : 'R'); }

  // Kind "R".
  BlockType blockType() const;
  QByteArray backgroundColourString() const { return mid(43, 9); }
  std::optional<QColor> backgroundColour() const { return colourstring::read(backgroundColourString()); }
  void setBackgroundColour(const QColor& c) { put(43, 9, colourstring::make(c)); }
  void clearBackgroundColour() { put(43, 9, colourstring::none()); }

  // Kinds "Y", "X": the first month in 1-10, always "MM/01/YYYY".
  QDate calendarStart() const;  // invalid when 1-10 is not such a date
  void setCalendarStart(int month, int year);
  bool calendarShown() const { return kindLetter() == 'Y'; }
  void toggleCalendarHidden() { set(80, calendarShown() ? 'X' : 'Y'); }

  // New objects, as the designers create them (numbers zero-padded).
  static Descriptor newImage(int x, int y);
  // A new frame picture there: over the background, natural size, "OST" at 72-74.
  static Descriptor newFramePicture(int x, int y);
  static Descriptor newBackground(int canvasWidth, int canvasHeight);
  static Descriptor newTextBlock(int x, int y);
  static Descriptor newAddressBlock(int x, int y);
  static Descriptor newRotText(int x, int y, Turn turn);   // Right or Left
  static Descriptor newNumber(int x, int y, Turn turn);    // None, Right or Left
  static Descriptor newBingoCard(int x, int y);
  static Descriptor newCalendar(int x, int y, int year);

 private:
  int number(int pos) const;
  void putNew(int x, int y, int w, int h);
  QByteArray bytes_;
};

// Object texts of new objects.
QString newRotTextText();      // "TEXT"
QString newAddressBlockText(); // the five merge lines joined by CR LF
QString newBingoCardText();    // "freespot.bmp" CR LF bingo font

// A calendar's highlighted dates: written one per line as MM/DD/YYYY, each
// line ended by CR LF, so that a layout reads the same on every workstation.
// Reading takes that fixed order first and the short date format of `locale`
// only for lines it does not fit (texts saved in a local order); lines that
// read as no date are skipped.
QString writeHighlightedDates(const QList<QDate>& dates);
QList<QDate> readHighlightedDates(const QString& text, const QLocale& locale);
// One such line, blanks around it ignored; invalid when it reads as no date.
QDate readHighlightedDate(const QString& line, const QLocale& locale);

// The short date format of `locale` with the year always in four digits: the
// order and separator in which the program shows and reads local dates.
QString fourDigitDateFormat(const QLocale& locale);

}  // namespace layouts
