#include "utilities/dosdate.h"

namespace utilities {

uint16_t DATETODOSDATE(const QDate& date) {
  if (!date.isValid() || date.year() < 1980) return 0;
  const unsigned years = static_cast<unsigned>(date.year() - 1980) & 0x7F;  // seven bits, as the word holds
  return static_cast<uint16_t>(date.day() + date.month() * 32 + years * 512);
}

uint16_t TIMETODOSTIME(const QString& time) {
  // Characters 1-2, 4-5 and 7-8 read as decimal numbers; anything unreadable counts 0.
  const auto field = [&](int from) { return time.mid(from, 2).trimmed().toUInt(); };
  const unsigned v = field(0) * 2048 + field(3) * 32 + field(6) / 2;
  return static_cast<uint16_t>(v);
}

}  // namespace utilities
