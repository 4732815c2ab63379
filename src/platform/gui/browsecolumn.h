#pragma once

#include <QString>

namespace gui {

// How the browse shows one field: its heading, its width in characters (0: as wide as
// the field) and its edit picture ("!" shows that position in upper case).
struct BrowseColumn {
  QString caption;
  int width = 0;
  QString picture;
};

}  // namespace gui
