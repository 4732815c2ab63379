#pragma once
// POSTCARDS: the post card designer, the first of the mail-merge kinds. The designer
// window with the post card's words, a guide layer under the design (the edge band, and
// on form "PO02" a dashed line at half height), address fields and merge tokens in its
// text fields, and its own print dialog and shifted printer.

#include <QSize>

#include "designers/common/mailmergedesigner.h"

class QPainter;

namespace designers {

class POSTCARDS : public MailMergeDesigner {
  Q_OBJECT
 public:
  POSTCARDS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter);

  std::optional<printing::PrintRequest> printDialog(printing::PrintOwner& owner,
                                                    print::PRINTINGDEVICE& device) override;
  QString helpChapter() const override { return QStringLiteral("Designing post cards"); }
  QString mergeListTitle() const override { return QStringLiteral("Postcard Print List"); }
  QList<int> canvasMenuItems() const override;

 protected:
  std::optional<QString> layoutCaption(bool withDescription) const override;
  bool canvasPaintable() const override { return copyWidth() != 0; }
  void paintGuide(QPainter& dc) override;
};

// Makes the post card designer known to the shell (its Selection item enables).
void registerPostcards();

// The picture beside the Selection menu.
void drawPostcardsPreview(QPainter& p, QSize size);

}  // namespace designers
