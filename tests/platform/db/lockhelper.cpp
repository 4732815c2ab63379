// A second process for the lock tests: opens a table, tries a record lock, reports
// "open=<0|1> lock=<0|1>" on one line and holds both until its input closes.
#include <cstdio>
#include <iostream>
#include <string>

#include "db/table.h"

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const QString path = QString::fromLocal8Bit(argv[1]);
  const bool shared = std::string(argv[2]) != "exclusive";
  const qint64 rec = std::stoll(argv[3]);
  db::Table t;
  const bool opened = t.open(path, shared, false);
  bool locked = false;
  if (opened && rec > 0) locked = t.goTo(rec) && t.rlock();
  std::printf("open=%d lock=%d\n", opened ? 1 : 0, locked ? 1 : 0);
  std::fflush(stdout);
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  return 0;
}
