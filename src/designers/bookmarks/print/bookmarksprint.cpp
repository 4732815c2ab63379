/*
 * Bookmarks print by the default slot rule under their own job name.
 */
#include "designers/bookmarks/print/bookmarksprint.h"

namespace designers {

KindPrint bookmarksPrint() {
  return {.words = bookmarksWords,
          .rule = {.jobName = QStringLiteral("Bookmarks")}};
}

}  // namespace designers
