#pragma once
// Windows-1252, the code page of every table and memo on disk.

#include <QByteArray>
#include <QString>

namespace db {

QString fromCp1252(const char* data, qsizetype size);
inline QString fromCp1252(const QByteArray& b) { return fromCp1252(b.constData(), b.size()); }
// Characters outside the code page become '?'.
QByteArray toCp1252(const QString& s);

}  // namespace db
