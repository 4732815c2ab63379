#include "designers/bookmarks/bookmarks.h"

#include "designers/common/printrule.h"
#include "gui/ask.h"
#include "printing/printdlg.h"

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
  return askPrintDialog<printing::BKPRINTDLG>(owner, device);
}

void registerBookmarks() {
  registerPrintRule({QStringLiteral("BK")},
                    {QStringLiteral("BOOKMARKS"), BOOKMARKS::bookmarkWords().windowCaption});
  registerKind<BOOKMARKS>(QStringLiteral("BOOKMARKS"));
}

}  // namespace designers
