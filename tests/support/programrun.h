#pragma once
// Running a program from a test, with no window library: a test of the layers below the
// widgets reads its PDF files through it too.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testutil {

struct ProcessResult {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};
// Runs a program to completion (60 s at most).
ProcessResult run(const QString& program, const QStringList& args, const QByteArray& input = {});

}  // namespace testutil
