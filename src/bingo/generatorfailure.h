#pragma once

#include <QString>

namespace bingo {

// Why a pool could not be made, as the caller tells the user.
struct GeneratorFailure {
  QString caption;
  QString text;
};

}  // namespace bingo
