#pragma once

#include <QString>

namespace db {

// One column of a table's structure: name (upper case, up to 10 characters),
// type letter 'C', 'N', 'L', 'D' or 'M', width and decimals.
struct FieldInfo {
  QString name;
  char type = 'C';
  int width = 0;
  int decimals = 0;
  bool operator==(const FieldInfo&) const = default;
};

}  // namespace db
