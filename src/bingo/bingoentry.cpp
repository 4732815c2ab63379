/*
 * Blank test, free-spot cell and descriptor composing for bingo cells.
 */
#include "bingo/bingoentry.h"

namespace bingo {

bool isBlank(const QString& text) {
  for (const QChar c : text)
    if (c != QLatin1Char(' ')) return false;
  return true;
}

BingoEntry freeSpotEntry(const QString& file, int side) {
  BingoEntry e;
  e.textDescriptor = QString(72, QLatin1Char(' '));
  // Builds 51 blanks, X and Y as 00004 each, then the side padded to five digits twice and a final
  // blank, 72 characters in all; side 140 gives 0014000140.
  e.imageDescriptor = QString(51, QLatin1Char(' ')) + QStringLiteral("0000400004") +
                      QStringLiteral("%1%2 ").arg(side, 5, 10, QLatin1Char('0')).arg(side, 5, 10, QLatin1Char('0'));
  e.imageFile = file;
  return e;
}

QString composeDescriptor(const layouts::FontSpec& font, const QString& old) {
  return font.text() + old.mid(layouts::FontSpec::Length, 29);
}

}  // namespace bingo
