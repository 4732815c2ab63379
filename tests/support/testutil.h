#pragma once
// Small helpers shared by the tests.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testutil {

QByteArray readFile(const QString& path);
bool writeFile(const QString& path, const QByteArray& bytes);

struct ProcessResult {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};
// Runs a program to completion (60 s at most).
ProcessResult run(const QString& program, const QStringList& args, const QByteArray& input = {});

// Debian's interpreter, which sees python3-dbfread and python3-dbf.
inline QString debianPython() { return QStringLiteral("/usr/bin/python3"); }

}  // namespace testutil
