#pragma once
// BOOKMARKS: the bookmark designer, the designer window with the bookmark's words and
// its print dialog; it holds no objects of its own.

#include <QSize>

#include "designers/common/designer.h"

class QPainter;

namespace designers {

class BOOKMARKS : public Designer {
  Q_OBJECT
 public:
  BOOKMARKS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter);

  std::optional<printing::PrintRequest> printDialog(printing::PrintOwner& owner,
                                                    print::PRINTINGDEVICE& device) override;
  QString helpChapter() const override { return QStringLiteral("Designing a bookmark"); }
};

// Makes the bookmark designer known to the shell (its Selection item enables).
void registerBookmarks();

// The picture beside the Selection menu.
void drawBookmarksPreview(QPainter& p, QSize size);

}  // namespace designers
