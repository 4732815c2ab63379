/*
 * Makes a line key by padding or cutting the text to ten characters and sorting its five pairs, so
 * "ABCDEF" gives four spaces followed by "ABCDEF".
 */
#include "utilities/sort5.h"

#include <QStringList>
#include <algorithm>

namespace utilities {

QString SORT5(const QString& text) {
  const QString t = text.left(10).leftJustified(10, QLatin1Char(' '));
  QStringList pieces;
  for (int i = 0; i < 10; i += 2) pieces.append(t.mid(i, 2));
  std::sort(pieces.begin(), pieces.end());
  return pieces.join(QString());
}

}  // namespace utilities
