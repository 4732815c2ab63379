#pragma once
// The key of one bingo board line as its index stores it.

#include <QString>

namespace utilities {

// Five two-character pieces of the first ten characters, sorted and joined.
QString SORT5(const QString& text);

}  // namespace utilities
