#pragma once

#include <QString>

namespace layouts {

// A bingo card's text: free-spot file name, then the header font; each trimmed.
struct BingoText {
  QString freeSpot;
  QString headerFont;
};
BingoText readBingoText(const QString& text);
QString writeBingoText(const BingoText& t);

}  // namespace layouts
