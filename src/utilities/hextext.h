#pragma once
// Hexadecimal text of a value, as the registry and configuration stores write it.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace utilities {

// Eight digits: the 32-bit two's-complement pattern.
QString ASHEXTEXT(int32_t value);
// A whole number from -2147483647 to 4294967295: eight digits of its value as an
// unsigned 32-bit number. Anything else: sixteen digits of the eight-byte value,
// high half first.
QString ASHEXTEXT(double value);
// Two digits and one blank for each byte.
QString ASHEXTEXT(const QByteArray& bytes);

}  // namespace utilities
