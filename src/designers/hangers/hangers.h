#pragma once
// HANGERS: the door hanger designer. The designer window with the door hanger's words,
// the die-cut guides painted under the design (edge band, knob holes with their slits,
// the centre line of the two-up forms and the cross line), the caption that names the
// form only on the one-hanger forms, its print dialog with the side choice, and its
// printer.

#include <QSize>

#include "designers/common/designer.h"

class QPainter;

namespace designers {

class HANGERS : public Designer {
  Q_OBJECT
 public:
  HANGERS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter);

  std::optional<printing::PrintRequest> printDialog(printing::PrintOwner& owner,
                                                    print::PRINTINGDEVICE& device) override;


 protected:
  QString helpChapter() const override { return QStringLiteral("Designing a door hanger"); }
  bool canvasPaintable() const override { return copyWidth() != 0; }
  void paintGuide(QPainter& dc) override;
  std::optional<QString> layoutCaption(bool withDescription) const override;

 private:
  bool isTwoUpDesign() const;
};

// Makes the door hanger designer known to the shell (its Selection item enables).
void registerHangers();

// The picture beside the Selection menu.
void drawHangersPreview(QPainter& p, QSize size);

}  // namespace designers
