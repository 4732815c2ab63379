#pragma once

#include <QtGlobal>

namespace utilities {

// A minimum and a maximum.
struct RANGE {
  qint64 min = 0;
  qint64 max = 65535;
};

}  // namespace utilities
