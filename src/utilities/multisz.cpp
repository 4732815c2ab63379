/*
 * Converts between UTF-8 multi-string buffers and string or value lists.
 */
#include "utilities/multisz.h"

namespace utilities {

QStringList MULTISZTOARRAY(const QByteArray& buffer) {
  QStringList out;
  qsizetype from = 0;
  while (from < buffer.size()) {
    qsizetype end = buffer.indexOf('\0', from);
    if (end < 0) end = buffer.size();
    // An empty string ends the list, just as the closing NUL does.
    if (end == from) break;
    out << QString::fromUtf8(buffer.mid(from, end - from));
    from = end + 1;
  }
  return out;
}

std::optional<QByteArray> ARRAYTOMULTISZ(const ValueArray& array) {
  if (array.isEmpty()) return std::nullopt;
  QByteArray out;
  for (const Value& v : array) {
    const QByteArray bytes = (v.isText() ? v.text() : v.toText()).toUtf8();
    // Empty elements are skipped, since one would end the list early.
    if (bytes.isEmpty()) continue;
    out += bytes;
    out += '\0';
  }
  // For ["a","b"] the result is a\0b\0\0.
  out += '\0';
  return out;
}

}  // namespace utilities
