#pragma once

#include <QString>

namespace layouts {

// A form of a kind, for a list of forms: its id (trimmed) and its description
// (trailing blanks removed).
struct FormChoice {
  QString FOID;
  QString FODE;
};

}  // namespace layouts
