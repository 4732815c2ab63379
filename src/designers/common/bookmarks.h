#pragma once
// BOOKMARKS: the bookmark designer, the first kind on the shared designer window.

#include "designers/common/designer.h"

namespace designers {

class BOOKMARKS : public DESIGNER {
  Q_OBJECT
 public:
  BOOKMARKS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter);
  static Words bookmarkWords();
};

// Makes the bookmark designer known to the shell (its Selection item enables).
void registerBookmarks();

}  // namespace designers
