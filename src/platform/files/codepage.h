#pragma once
// Windows-1252, the code page of every table, memo and stored RTF byte we write.
// The five bytes the code page leaves undefined map to the C1 control of the same
// number, so they survive a read and a write unchanged.
//
// Tables written by other programs may carry another code page in their header's
// language-driver byte; the DOS code pages they commonly use are read and written
// in their own code page, so their letters stay what they were.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace files {

QChar cp1252ToChar(unsigned char byte);
// The byte of `ch`, or 0 when the code page has no such character (or `ch` is NUL).
unsigned char charToCp1252(QChar ch);

QString fromCp1252(QByteArrayView bytes);
inline QString fromCp1252(const char* data, qsizetype size) { return fromCp1252(QByteArrayView(data, size)); }
// Characters outside the code page become '?': callers that store text check it first
// with firstUnmappable().
QByteArray toCp1252(const QString& s);

enum class CodePage { Cp437, Cp850, Cp1252 };

// The language-driver byte of a table header (byte 29).
constexpr unsigned char kMark1252 = 0x57;
// The code page a table's mark names: 0 (no mark) is read as Windows-1252, as the
// tables of earlier versions were written; nothing for a mark we cannot read.
std::optional<CodePage> codePageOfMark(unsigned char mark);
unsigned char markOf(CodePage page);
QString codePageName(CodePage page);

QString decode(QByteArrayView bytes, CodePage page);
// Characters outside the code page become '?' (see firstUnmappable()).
QByteArray encode(const QString& s, CodePage page);

// The first character of `s` the code page cannot hold (a whole character: both halves
// of a surrogate pair), or an empty string when it holds them all.
QString firstUnmappable(const QString& s, CodePage page = CodePage::Cp1252);
// The message that refuses `character` for the field the user knows as `field`, stored in
// a table of code page `page`.
QString cannotHoldMessage(const QString& field, const QString& character, CodePage page = CodePage::Cp1252);

}  // namespace files
