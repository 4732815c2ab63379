/*
 * Sets up the bookmark designer. Its constructor opens the designer at once, and printing asks
 * through the "Print Bookmarks" dialog. Registration gives the shell the factory, the Selection
 * row with its menu entry and preview art, and the print description.
 */
#include "designers/bookmarks/bookmarks.h"

#include "designers/common/kindregistration.h"
#include "gui/ask.h"
#include "designers/bookmarks/bkprintdlg.h"
#include "designers/bookmarks/print/bookmarksprint.h"

namespace designers {

BOOKMARKS::BOOKMARKS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter)
    : Designer(owner, openParameter, bookmarksWords) {
  // Opening runs during construction, so a designer made by the factory is already open.
  open();
}

std::optional<printing::PrintRequest> BOOKMARKS::printDialog(printing::PrintOwner& owner,
                                                             print::PRINTINGDEVICE& device) {
  return askPrintDialog<designers::BKPRINTDLG>(owner, device);
}

void registerBookmarks() {
  registerKind({.factory = factoryOf<BOOKMARKS>(),
                .rows = {{.row = 2,
                          .menuId = 27627,
                          .caption = QStringLiteral("&Bookmarks"),
                          .openCommand = QStringLiteral("OPENBOOKMARKS"),
                          .recentWord = QStringLiteral("Bookmark"),
                          .preview = QStringLiteral("ID_BK5"),
                          .previewSize = {442, 267},
                          .previewArt = drawBookmarksPreview}},
                .print = bookmarksPrint()});
}

}  // namespace designers
