#include "db/codepage.h"

namespace db {

namespace {
// 0x80..0x9F; the five bytes the code page leaves undefined map to the C1 control of
// the same number, so they survive a read and a write unchanged.
const char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

QString fromCp1252(const char* data, qsizetype size) {
  QString s(size, Qt::Uninitialized);
  QChar* out = s.data();
  for (qsizetype i = 0; i < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    out[i] = (c >= 0x80 && c < 0xA0) ? QChar(kHigh[c - 0x80]) : QChar(c);
  }
  return s;
}

QByteArray toCp1252(const QString& s) {
  QByteArray b(s.size(), Qt::Uninitialized);
  char* out = b.data();
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char16_t u = s.at(i).unicode();
    char c = '?';
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      c = static_cast<char>(u);
    } else {
      for (int k = 0; k < 32; ++k)
        if (kHigh[k] == u) {
          c = static_cast<char>(0x80 + k);
          break;
        }
    }
    out[i] = c;
  }
  return b;
}

}  // namespace db
