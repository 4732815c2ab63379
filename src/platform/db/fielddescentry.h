#pragma once

#include <QString>
#include <memory>

#include "db/fieldspec.h"

namespace db {

// One entry of FIELDDESC: the field's symbol, its name in the table and its description.
struct FieldDescEntry {
  QString symbol;
  QString name;
  std::shared_ptr<FIELDSPEC> spec;
};

}  // namespace db
