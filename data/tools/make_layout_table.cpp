// Writes the empty layouts table ("layout.dbf" with its memo file
// "layout.dbt") that the program is installed with, into the folder given.

#include "db/table.h"
#include "layouts/layouts.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
    return 2;
  }
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
    return 1;
  }
  QString error;
  if (!db::Table::create(folder + QStringLiteral("/layout.dbf"), layouts::layoutStructure(), &error)) {
    std::fprintf(stderr, "cannot create layout.dbf: %s\n", qPrintable(error));
    return 1;
  }
  return 0;
}
