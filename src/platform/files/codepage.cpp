/*
 * Converts between code page 1252 bytes and characters, one byte per UTF-16 unit in each
 * direction: bytes 0x80 to 0x9F go through a 32-entry table, and every other byte keeps its value
 * as the code point.
 */
#include "files/codepage.h"

namespace files {

namespace {
// 0x80..0x9F.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

QChar cp1252ToChar(unsigned char byte) {
  return (byte >= 0x80 && byte < 0xA0) ? QChar(kHigh[byte - 0x80]) : QChar(byte);
}

unsigned char charToCp1252(QChar ch) {
  const char16_t u = ch.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
  // A linear search of the 32 entries, reached only for characters outside both direct ranges.
  for (int k = 0; k < 32; ++k)
    if (kHigh[k] == u) return static_cast<unsigned char>(0x80 + k);
  // A 0 result also means the character has no byte, so callers must tell it apart from a null
  // character.
  return 0;
}

QString fromCp1252(QByteArrayView bytes) {
  QString s(bytes.size(), Qt::Uninitialized);
  QChar* out = s.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) out[i] = cp1252ToChar(static_cast<unsigned char>(bytes[i]));
  return s;
}

QByteArray toCp1252(const QString& s) {
  QByteArray b(s.size(), Qt::Uninitialized);
  char* out = b.data();
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s.at(i);
    const unsigned char v = charToCp1252(c);
    // A character with no byte, such as U+4E2D, becomes '?'. A null character stays 0.
    out[i] = (v || c.isNull()) ? static_cast<char>(v) : '?';
  }
  return b;
}

}  // namespace files
