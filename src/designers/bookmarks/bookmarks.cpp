#include "designers/bookmarks/bookmarks.h"

#include "printrun/printrule.h"
#include "gui/ask.h"
#include "designers/bookmarks/bkprintdlg.h"

namespace designers {

Designer::Words BOOKMARKS::bookmarkWords() {
  return {QStringLiteral("BOOKMARKS"),         QStringLiteral("BK"),
          QStringLiteral("BK01"),              QStringLiteral("Bookmarks"),
          QStringLiteral("Bookmark"),          QStringLiteral("Select a bookmark"),
          QStringLiteral("Save this Bookmark layout"), QStringLiteral("Changes to Bookmarks")};
}

BOOKMARKS::BOOKMARKS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter)
    : Designer(owner, openParameter, bookmarkWords()) {
  open();
}

std::optional<printing::PrintRequest> BOOKMARKS::printDialog(printing::PrintOwner& owner,
                                                             print::PRINTINGDEVICE& device) {
  return askPrintDialog<designers::BKPRINTDLG>(owner, device);
}

void registerBookmarks() {
  registerPrintRule({QStringLiteral("BK")},
                    {.kind = QStringLiteral("BOOKMARKS"), .jobName = BOOKMARKS::bookmarkWords().windowCaption});
  registerKind<BOOKMARKS>(QStringLiteral("BOOKMARKS"));
}

}  // namespace designers
