#pragma once

#include <QString>

namespace db {

// Name, caption, description and help context of a server or a field.
struct HYPERLABEL {
  QString NAME;
  QString CAPTION;
  QString DESCRIPTION;
  QString HELPCONTEXT;
};

}  // namespace db
