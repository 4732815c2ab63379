#pragma once
// BOOKMARKS: the bookmark designer, the designer window with the bookmark's words and
// its print dialog; it holds no objects of its own.

#include "designers/common/designer.h"

namespace designers {

class BOOKMARKS : public DESIGNER {
  Q_OBJECT
 public:
  BOOKMARKS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter);
  static Words bookmarkWords();

  std::optional<printing::PRINTREQUEST> printDialog(printing::PRINTOWNER& owner,
                                                    print::PRINTINGDEVICE& device) override;
  QString helpChapter() const override { return QStringLiteral("Designing a bookmark"); }
};

// Makes the bookmark designer known to the shell (its Selection item enables).
void registerBookmarks();

}  // namespace designers
