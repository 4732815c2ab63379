/*
 * Builds upper-case texts, typed values and hexadecimal byte buffers on three virtual text calls,
 * GETSTRING, SETSTRING and WRITESTRING. GETVALUE reads an entry with the default's text as
 * fallback and converts it by a type code. SETVALUE and WRITEVALUE store a value's text form
 * through WRITESTRING. The binary pair writes each byte as two hexadecimal digits and reads them
 * back.
 */
#include "utilities/zelconfigfile.h"

#include "utilities/hextext.h"

namespace utilities {

// The base keeps no texts. GETSTRING returns an empty text whatever the default, and both writers
// return FALSE, so every method below yields empty or failing results until a store overrides
// these three.
QString ZELCONFIGFILE::GETSTRING(const QString&, const QString&, const std::optional<QString>&) { return {}; }
bool ZELCONFIGFILE::SETSTRING(const QString&, const QString&, const QString&) { return false; }
bool ZELCONFIGFILE::WRITESTRING(const QString&, const QString&, const QString&) { return false; }

QString ZELCONFIGFILE::GETSTRINGUPPER(const QString& section, const QString& entry,
                                      const std::optional<QString>& deflt) {
  return GETSTRING(section, entry, deflt).toUpper();
}

namespace {
// The number a text begins with, leading blanks skipped; 0 when it begins with none.
double leadingNumber(const QString& text) {
  const QString t = text.trimmed();
  qsizetype end = 0;
  if (end < t.size() && (t[end] == '-' || t[end] == '+')) ++end;
  while (end < t.size() && (t[end].isDigit() || t[end] == '.')) ++end;
  bool ok = false;
  const double v = t.left(end).toDouble(&ok);
  return ok ? v : 0.0;
}
}  // namespace

Value ZELCONFIGFILE::GETVALUE(const QString& section, const QString& entry, const Value& deflt,
                              std::optional<int> type) {
  // A nil default becomes a one-blank text, whose own type code then picks the conversion when
  // `type` is absent.
  const Value d = deflt.isNil() ? Value(QStringLiteral(" ")) : deflt;
  const int code = type.value_or(int(d.type()));
  const QString text = GETSTRING(section, entry, d.toText());
  switch (code) {
    case 7: return Value(text);
    case 2: return Value(QDate::fromString(text.trimmed(), QStringLiteral("yyyyMMdd")));
    case 8: return Value(textEquals(text.toUpper(), QStringLiteral(".T.")));
    case 1: case 3: case 11: case 12: case 13: case 14: case 15: case 16: {
      const double v = leadingNumber(text);
      // Whole values below 9e15 come back as integers: "42" gives 42 as int64, while "3.5" stays a
      // double.
      if (v == double(int64_t(v)) && std::abs(v) < 9.0e15) return Value(int64_t(v));
      return Value(v);
    }
    default: return {};
  }
}

bool ZELCONFIGFILE::SETVALUE(const QString& section, const QString& entry, const Value& value) {
  return WRITEVALUE(section, entry, value);
}

bool ZELCONFIGFILE::WRITEVALUE(const QString& section, const QString& entry, const Value& value) {
  return WRITESTRING(section, entry, value.toText());
}

bool ZELCONFIGFILE::WRITEBINARY(const QString& section, const QString& entry, const void* buffer, uint32_t length) {
  QString text;
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  for (uint32_t i = 0; i < length; ++i) text += (QStringLiteral("00") + ASHEXTEXT(int32_t(bytes[i]))).right(2);
  return WRITESTRING(section, entry, text);
}

QString ZELCONFIGFILE::GETBINARY(const QString& section, const QString& entry, void* buffer, uint32_t length) {
  const QString text = GETSTRING(section, entry, QString());
  auto* bytes = static_cast<unsigned char*>(buffer);
  for (uint32_t i = 0; i < length; ++i) {
    bool ok = false;
    const uint v = text.mid(qsizetype(i) * 2, 2).toUInt(&ok, 16);
    // A pair that is short or not hex gives 0. Text "0AFF" with length 3 fills 0x0A, 0xFF, 0.
    bytes[i] = (ok && text.mid(qsizetype(i) * 2, 2).size() == 2) ? uchar(v & 0xFF) : 0;
  }
  return text;
}

}  // namespace utilities
