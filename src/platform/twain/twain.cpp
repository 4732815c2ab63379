/*
 * Gives SourceManager::whenReady its default of running the callback at once, and converts text
 * and reals to and from TWAIN's STR32 and FIX32 fields.
 */
#include "twain/twain.h"

#include <cmath>
#include <cstring>

namespace twain {

void SourceManager::whenReady(QObject*, std::function<void()> then) { then(); }

void setString(TW_STR32& field, const char* text) {
  std::memset(field, 0, sizeof(TW_STR32));
  if (text) std::strncpy(field, text, sizeof(TW_STR32) - 1);
}

void setString(TW_STR32& field, const QByteArray& text) { setString(field, text.constData()); }

TW_FIX32 toFix32(double value) {
  const double limit = 32767.0 + 65535.0 / 65536.0;
  if (value > limit) value = limit;
  if (value < -32768.0) value = -32768.0;
  // Rounds to steps of 1/65536: -0.25 gives -16384, which splits into Whole -1 and Frac 49152, and
  // fromFix32 turns that back into -0.25.
  const auto n = static_cast<std::int32_t>(std::floor(value * 65536.0 + 0.5));
  TW_FIX32 f;
  f.Whole = static_cast<TW_INT16>(n >> 16);
  f.Frac = static_cast<TW_UINT16>(n & 0xffff);
  return f;
}

double fromFix32(TW_FIX32 value) { return (std::int32_t(value.Whole) * 65536 + value.Frac) / 65536.0; }

}  // namespace twain
