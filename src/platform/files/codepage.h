#pragma once
// Windows-1252, the code page of every table, memo and stored RTF byte.
// The five bytes the code page leaves undefined map to the C1 control of the same
// number, so they survive a read and a write unchanged.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace files {

QChar cp1252ToChar(unsigned char byte);
// The byte of `ch`, or 0 when the code page has no such character (or `ch` is NUL).
unsigned char charToCp1252(QChar ch);

QString fromCp1252(QByteArrayView bytes);
inline QString fromCp1252(const char* data, qsizetype size) { return fromCp1252(QByteArrayView(data, size)); }
// Characters outside the code page become '?'.
QByteArray toCp1252(const QString& s);

}  // namespace files
