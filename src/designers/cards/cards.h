#pragma once
// CARDS: the business card designer, the designer window with the business card's words,
// its print dialog and its ten-up printer. Its canvas paints nothing until a form with a
// card width is loaded.

#include <QSize>

#include "designers/common/designer.h"

class QPainter;

namespace designers {

class CARDS : public Designer {
  Q_OBJECT
 public:
  CARDS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter);

  std::optional<printing::PrintRequest> printDialog(printing::PrintOwner& owner,
                                                    print::PRINTINGDEVICE& device) override;

  // Repaints every object that is not an ordinary picture.
  void REDRAWTEXT_();

  bool answers(const QString& name) const override;
  bool perform(const QString& name) override;

 protected:
  std::optional<QString> layoutCaption(bool withDescription) const override;
  bool canvasPaintable() const override { return copyWidth() != 0; }
  QString helpChapter() const override { return QStringLiteral("Designing business cards"); }
  QPoint newFramePicturePlace() const override;
};

// Makes the business card designer known to the shell (its Selection item enables).
void registerCards();

// The picture beside the Selection menu.
void drawCardsPreview(QPainter& p, QSize size);

}  // namespace designers
