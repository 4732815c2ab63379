/*
 * Sets up the bookmark kind of the shared designer: its codes and captions, a constructor that
 * opens the window at once, and a shell factory registered under BOOKMARKS.
 */
#include "designers/common/bookmarks.h"

namespace designers {

DESIGNER::Words BOOKMARKS::bookmarkWords() {
  Words w;
  w.designerClass = QStringLiteral("BOOKMARKS");
  w.kindCode = QStringLiteral("BK");
  w.defaultFormat = QStringLiteral("BK01");
  w.windowCaption = QStringLiteral("Bookmarks");
  w.captionWord = QStringLiteral("Bookmark");
  w.selectTitle = QStringLiteral("Select a bookmark");
  w.saveTitle = QStringLiteral("Save this Bookmark layout");
  w.changesTitle = QStringLiteral("Changes to Bookmarks");
  return w;
}

BOOKMARKS::BOOKMARKS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter)
    : DESIGNER(owner, openParameter, bookmarkWords()) {
  open();
}

void registerBookmarks() {
  // Each call of the factory makes a new designer, and that designer opens itself in its
  // constructor.
  shell::registerDesigner(QStringLiteral("BOOKMARKS"), [](shell::STANDARDSHELLWINDOW* owner, const QString& p) {
    return new BOOKMARKS(owner, p);
  });
}

}  // namespace designers
