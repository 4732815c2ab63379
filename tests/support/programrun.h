#pragma once
// Running a program from a test, with no window library: a test of the layers below the
// widgets reads its PDF files through it too.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace testutil {

struct ProcessResult {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};
// Runs a program to completion (`seconds` at most, then it is killed), with `environment`
// (NAME=VALUE) over this process's own.
ProcessResult run(const QString& program, const QStringList& args, const QByteArray& input = {}, int seconds = 60,
                  const QStringList& environment = {});
// This process's environment with `extra` (NAME=VALUE) put over it, one NAME=VALUE a string.
std::vector<QByteArray> environmentWith(const QStringList& extra);

}  // namespace testutil
