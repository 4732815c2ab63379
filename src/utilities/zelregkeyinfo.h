#pragma once
// ZELREGKEYINFO: a snapshot of one registry key's counts and last write.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace utilities {

class ZELREGKEYINFO {
 public:
  ZELREGKEYINFO(uint32_t subKeys, uint32_t maxSubKeyLen, uint32_t values, uint32_t maxValueNameLen,
                uint32_t maxValueLen, const QDateTime& lastWrite);

  QDate LASTWRITEDATE() const;    // the empty date for a date word of 0
  QString LASTWRITETIME() const;  // hh:mm:ss, seconds in steps of two
  int32_t SUBKEYS() const { return int32_t(subKeys_); }
  int32_t MAXSUBKEYLEN() const { return int32_t(maxSubKeyLen_); }
  int32_t VALUES() const { return int32_t(values_); }
  int32_t MAXVALUENAMELEN() const { return int32_t(maxValueNameLen_); }
  int32_t MAXVALUELEN() const { return int32_t(maxValueLen_); }

  // Stores the packed DOS words of a local time; both 0 when it has none.
  void SETDATETIME(const QDateTime& lastWrite);
  uint16_t dateWord() const { return date_; }
  uint16_t timeWord() const { return time_; }
  void setWords(uint16_t date, uint16_t time) { date_ = date, time_ = time; }

 private:
  uint16_t time_ = 0;
  uint16_t date_ = 0;
  uint32_t subKeys_, maxSubKeyLen_, values_, maxValueNameLen_, maxValueLen_;
};

}  // namespace utilities
