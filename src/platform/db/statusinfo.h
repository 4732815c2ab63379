#pragma once

#include <QString>

namespace db {

// What the server's last failing step left: empty when nothing failed.
struct StatusInfo {
  bool failed = false;
  QString operation;  // "open", "create", "append", ...
  QString file;
  QString message;
};

}  // namespace db
