/*
 * Turns text into list lines and back. TEXTTOARRAY splits at CR LF; the TEXTVALUE setter stores
 * the parts through CONTENTS and rebuilds the text by reading each line with GET. The insert and
 * current-line paths strip CR LF pairs from what they store.
 */
#include "utilities/zelstringlist.h"

namespace utilities {

namespace {

// Nil becomes an empty line; any other non-text value goes through toText.
QString textOf(const Value& v) { return v.isText() ? v.text() : v.isNil() ? QString() : v.toText(); }

// Removing one pair can join a CR and an LF into a new pair, so repeat until none is left.
QString withoutCrLf(QString s) {
  while (s.contains(QLatin1String("\r\n"))) s.remove(QLatin1String("\r\n"));
  return s;
}

}  // namespace

// With separator CR LF, "a\r\n\r\nb\r\n  " gives "a", "" and "b", and the two trailing blanks are
// dropped. Empty text gives no lines; an empty separator gives the whole text as one line.
ValueArray TEXTTOARRAY(const QString& text, const QString& separator) {
  ValueArray lines;
  if (text.isEmpty() || separator.isEmpty()) {
    if (!text.isEmpty()) lines.append(text);
    return lines;
  }
  qsizetype from = 0;
  for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, from)) {
    lines.append(text.mid(from, at - from));
    from = at + separator.size();
  }
  const QString rest = text.mid(from);
  for (const QChar c : rest) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
      lines.append(rest);
      break;
    }
  }
  return lines;
}

ZELSTRINGLIST::ZELSTRINGLIST(const Value& text, bool tabsToBlank) : LTABSTOBLANK(tabsToBlank) {
  if (text.isText()) TEXTVALUE(text.text());
}

void ZELSTRINGLIST::ADD(const Value& value) { ZELARRAY::ADD(Value(textOf(value))); }

void ZELSTRINGLIST::APPEND() { ADD(Value(QString())); }

Value ZELSTRINGLIST::FILLUSING(const Value& text) {
  const QString previous = TEXTVALUE();
  if (text.isText()) TEXTVALUE(text.text());
  return Value(previous);
}

// Only CR LF pairs are removed here; tabs are kept whatever LTABSTOBLANK says.
void ZELSTRINGLIST::INS(const Value& text, std::optional<int64_t> position) {
  ZELARRAY::INS(Value(withoutCrLf(textOf(text))), position);
}

void ZELSTRINGLIST::INSERT(const Value& text, std::optional<int64_t> position) { ZELARRAY::INSERT(text, position); }
Value ZELSTRINGLIST::PUT(uint32_t position, const Value& value) { return ZELARRAY::PUT(position, value); }
Value ZELSTRINGLIST::REPLACE(const Value& value, std::optional<uint32_t> position) {
  return ZELARRAY::REPLACE(value, position);
}
Value ZELSTRINGLIST::SETAT(const Value& value, uint32_t position) { return ZELARRAY::SETAT(value, position); }

Value ZELSTRINGLIST::CURRENT(const Value& text) {
  // On an empty list nothing is stored and nil comes back.
  if (WSIZE == 0) return {};
  QString line = withoutCrLf(textOf(text));
  if (LTABSTOBLANK) line.replace('\t', ' ');
  return ZELARRAY::CURRENT(Value(line));
}

uint32_t ZELSTRINGLIST::COUNT() { return LASTREC(); }

QString ZELSTRINGLIST::TEXTVALUE() {
  QString text;
  const uint32_t count = COUNT();
  for (uint32_t i = 1; i <= count; ++i) text += textOf(GET(i)) + QLatin1String("\r\n");
  return text;
}

QString ZELSTRINGLIST::TEXTVALUE(const QString& text) {
  QString t = text;
  if (LTABSTOBLANK) t.replace('\t', ' ');
  // The split drops a trailing part made only of blanks, so the returned text can differ from the
  // one given, beyond the tab rule. Every line in it ends in CR LF.
  CONTENTS(Value::array(TEXTTOARRAY(t, QStringLiteral("\r\n"))));
  return TEXTVALUE();
}

uint32_t ZELSTRINGLIST::SCANLOWER(const QString& text) {
  const QString wanted = text.toLower();
  const qsizetype count = realCount();
  // Reads the stored values directly, up to realCount, instead of going through GET; the result is
  // a 1-based line number.
  for (qsizetype i = 1; i <= count; ++i)
    if (textEquals(textOf(ADATA->at(i - 1)).toLower(), wanted)) return uint32_t(i);
  return 0;
}

}  // namespace utilities
