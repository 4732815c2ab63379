#include "designers/bookmarks/print/bookmarksprint.h"

namespace designers {

KindPrint bookmarksPrint() {
  return {.forms = {QStringLiteral("BK")},
          .rule = {.kind = QStringLiteral("BOOKMARKS"), .jobName = QStringLiteral("Bookmarks")}};
}

}  // namespace designers
