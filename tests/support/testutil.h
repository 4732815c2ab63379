#pragma once
// Small helpers shared by the tests.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testutil {

QByteArray readFile(const QString& path);
bool writeFile(const QString& path, const QByteArray& bytes);
// A 24-bit BMP file of w x h black pixels whose rows are a hole in the file, so a
// picture of any size costs no time or disk.
bool writeBlankBmp(const QString& path, int w, int h);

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
