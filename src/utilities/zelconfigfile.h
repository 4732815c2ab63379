#pragma once
// ZELCONFIGFILE: the base of the configuration stores. A store keeps texts addressed by
// a section and an entry; the base builds typed values and hexadecimal byte buffers on
// the three text primitives every store implements, so all stores encode alike.

#include <QString>
#include <optional>

#include "utilities/value.h"

namespace utilities {

class ZELCONFIGFILE {
 public:
  virtual ~ZELCONFIGFILE() = default;

  // The entry's text, or the default when it is missing. The base has no texts.
  virtual QString GETSTRING(const QString& section, const QString& entry,
                            const std::optional<QString>& deflt = std::nullopt);
  // Stores the text; TRUE when it was stored whole.
  virtual bool SETSTRING(const QString& section, const QString& entry, const QString& text);
  virtual bool WRITESTRING(const QString& section, const QString& entry, const QString& text);

  QString GETSTRINGUPPER(const QString& section, const QString& entry, const std::optional<QString>& deflt = std::nullopt);
  // The entry read as the type of `deflt` (or `type`, a run-time type code): text 7,
  // date 2, logic 8, numbers 1, 3 and 11 to 16; nil for any other code.
  Value GETVALUE(const QString& section, const QString& entry, const Value& deflt = {},
                 std::optional<int> type = std::nullopt);
  bool SETVALUE(const QString& section, const QString& entry, const Value& value);
  // A date as yyyymmdd, anything else in its standard text form.
  bool WRITEVALUE(const QString& section, const QString& entry, const Value& value);
  // Two hexadecimal digits per byte.
  bool WRITEBINARY(const QString& section, const QString& entry, const void* buffer, uint32_t length);
  // Fills exactly `length` bytes from the entry's digits (0 where digits are missing or
  // bad); returns the text read.
  QString GETBINARY(const QString& section, const QString& entry, void* buffer, uint32_t length);
};

}  // namespace utilities
