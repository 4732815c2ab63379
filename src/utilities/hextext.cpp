/*
 * Formats integers, doubles and byte arrays as upper-case hexadecimal with fixed widths.
 */
#include "utilities/hextext.h"

#include <cmath>
#include <cstring>

namespace utilities {

namespace {
// For example, 255 with 4 digits gives "00FF".
QString hex(uint64_t v, int digits) { return QString::number(v, 16).rightJustified(digits, '0').toUpper(); }
}  // namespace

QString ASHEXTEXT(int32_t value) { return hex(static_cast<uint32_t>(value), 8); }

QString ASHEXTEXT(double value) {
  // Whole doubles in this range format like integers, so -1.0 gives int64 -1 and then FFFFFFFF.
  if (std::isfinite(value) && value == std::trunc(value) && value >= -2147483647.0 && value <= 4294967295.0) {
    const int64_t whole = static_cast<int64_t>(value);
    return hex(static_cast<uint32_t>(whole), 8);
  }
  uint64_t bits = 0;
  // Any other double is shown as its raw eight bytes.
  std::memcpy(&bits, &value, sizeof bits);
  return hex(bits, 16);
}

QString ASHEXTEXT(const QByteArray& bytes) {
  QString out;
  // Each byte is followed by a blank, the last one too.
  for (const char c : bytes) out += hex(static_cast<unsigned char>(c), 2) + ' ';
  return out;
}

}  // namespace utilities
