/*
 * Answers every call by going to one profile file through IniDocument: each get reads the file
 * again, and each set or deletion writes it and leaves any failure text in lastError_. GETSTRING
 * and GETINT also write, filling a missing entry with the caller's default. Numbers are stored as
 * decimal text and read back as 32-bit values.
 */
#include "utilities/zelinifile.h"

#include "utilities/inidocument.h"

namespace utilities {

namespace {
QString rtrim(QString s) {
  while (s.endsWith(' ')) s.chop(1);
  return s;
}
}  // namespace

uint32_t ZELINIFILE::profileInt(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  const bool negative = i < t.size() && t[i] == '-';
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  uint32_t v = 0;
  // Accumulates in unsigned 32-bit arithmetic, so large numbers wrap: "5000000000" gives 705032704
  // (5000000000 minus 2^32).
  for (; i < t.size() && t[i].isDigit(); ++i) v = v * 10 + uint32_t(t[i].digitValue());
  // A negative text wraps too: "-5" gives 4294967291, which GETINT's int32_t cast turns back into
  // -5.
  return negative ? uint32_t(0) - v : v;
}

ZELINIFILE::ZELINIFILE(const QString& file) : OFILESPEC(file) {}

QString ZELINIFILE::FILENAME() const { return OFILESPEC.FILENAME() + OFILESPEC.EXTENSION(); }
QString ZELINIFILE::FULLPATH() const { return OFILESPEC.FULLPATH(); }

std::optional<QString> ZELINIFILE::readEntry(const QString& section, const QString& entry) const {
  return IniDocument::read(FULLPATH(), section, entry);
}

bool ZELINIFILE::DELETEENTRY(const QString& section, const QString& entry) {
  return IniDocument::write(FULLPATH(), section, entry, std::nullopt, &lastError_);
}

bool ZELINIFILE::DELETESECTION(const QString& section) {
  return IniDocument::write(FULLPATH(), section, std::nullopt, std::nullopt, &lastError_);
}

QStringList ZELINIFILE::GETENTRIES(const QString& section) { return IniDocument::entries(FULLPATH(), section); }
QStringList ZELINIFILE::GETSECTIONS() { return IniDocument::sections(FULLPATH()); }

int64_t ZELINIFILE::GETINT(const QString& section, const QString& entry, int64_t deflt) {
  const std::optional<QString> text = readEntry(section, entry);
  if (!text) {
    // The default is narrowed to int32_t before it is both written and returned, so the file and
    // the result agree.
    WRITEINT(section, entry, int32_t(deflt));
    return int32_t(deflt);
  }
  return int32_t(profileInt(*text));
}

ValueArray ZELINIFILE::GETSECTION(const QString& section) {
  ValueArray out;
  // The names come from GETENTRIES, so GETSTRING normally finds each entry and writes nothing; it
  // reads the file once per entry.
  for (const QString& name : GETENTRIES(section)) out << Value::array({Value(name), Value(GETSTRING(section, name))});
  return out;
}

QString ZELINIFILE::GETSTRING(const QString& section, const QString& entry, const std::optional<QString>& deflt) {
  const std::optional<QString> text = readEntry(section, entry);
  if (text) return rtrim(*text);
  const QString d = rtrim(deflt.value_or(QStringLiteral(" ")));  // the profile functions trim the default
  WRITESTRING(section, entry, d);
  return d;
}

bool ZELINIFILE::SETSTRING(const QString& section, const QString& entry, const QString& text) {
  return WRITESTRING(section, entry, text);
}

bool ZELINIFILE::WRITESTRING(const QString& section, const QString& entry, const QString& text) {
  return IniDocument::write(FULLPATH(), section, entry, text, &lastError_);
}

bool ZELINIFILE::SETINT(const QString& section, const QString& entry, int64_t value) {
  return WRITEINT(section, entry, value);
}

// All 64 bits are written, but GETINT reads back only 32: SETINT of 5000000000 reads as 705032704.
bool ZELINIFILE::WRITEINT(const QString& section, const QString& entry, int64_t value) {
  return WRITESTRING(section, entry, QString::number(value));
}

}  // namespace utilities
