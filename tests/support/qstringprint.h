#pragma once
// Failure messages show a text quoted and readable rather than as the bytes of its object.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
