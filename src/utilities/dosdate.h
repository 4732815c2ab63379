#pragma once
// Packed DOS date and time words.

#include <QDate>
#include <QString>
#include <cstdint>

namespace utilities {

// day + month * 32 + (year - 1980) * 512 in 16 bits; 0 before 1980 or for no date.
uint16_t DATETODOSDATE(const QDate& date);
// hours * 2048 + minutes * 32 + seconds / 2 of an "hh:mm:ss" text; fields are not range-tested.
uint16_t TIMETODOSTIME(const QString& time);

}  // namespace utilities
