/*
 * Holds one registry key's counts and packs its last write time into two 16-bit DOS words, which
 * LASTWRITEDATE and LASTWRITETIME unpack again. The constructor sets the words through
 * SETDATETIME.
 */
#include "utilities/zelregkeyinfo.h"

#include "utilities/dosdate.h"

namespace utilities {

ZELREGKEYINFO::ZELREGKEYINFO(uint32_t subKeys, uint32_t maxSubKeyLen, uint32_t values, uint32_t maxValueNameLen,
                             uint32_t maxValueLen, const QDateTime& lastWrite)
    : subKeys_(subKeys), maxSubKeyLen_(maxSubKeyLen), values_(values), maxValueNameLen_(maxValueNameLen),
      maxValueLen_(maxValueLen) {
  SETDATETIME(lastWrite);
}

void ZELREGKEYINFO::SETDATETIME(const QDateTime& lastWrite) {
  if (!lastWrite.isValid()) {
    date_ = time_ = 0;
    return;
  }
  const QDateTime local = lastWrite.toLocalTime();
  date_ = DATETODOSDATE(local.date());
  // A date word of 0 forces the time word to 0, so SETDATETIME leaves the two words zero together.
  time_ = date_ ? TIMETODOSTIME(local.time().toString(QStringLiteral("HH:mm:ss"))) : 0;
}

QDate ZELREGKEYINFO::LASTWRITEDATE() const {
  if (date_ == 0) return {};
  return QDate(1980 + (date_ >> 9), (date_ >> 5) & 0x0F, date_ & 0x1F);
}

QString ZELREGKEYINFO::LASTWRITETIME() const {
  const auto two = [](int v) { return QString::number(v).rightJustified(2, '0'); };
  // Hours sit in bits 11 and up, minutes in bits 5 to 10, and halved seconds in bits 0 to 4. Word
  // 26791 = 13·2048 + 5·32 + 7 gives "13:05:14".
  return two(time_ >> 11) + ':' + two((time_ >> 5) & 0x3F) + ':' + two((time_ & 0x1F) * 2);
}

}  // namespace utilities
