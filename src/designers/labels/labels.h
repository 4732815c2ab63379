#pragma once
// LABELS: the address label designer, a mail-merge designer. The label's words, the
// label print dialog, the label sheet printer (thirty labels a sheet on the label grid,
// 0.35 inch up from the printable area's bottom unless the form's vertical adjustment
// says otherwise), merged labels top row first, and the "Label Print List".

#include <QSize>

#include "designers/common/mailmergedesigner.h"
#include "designers/labels/print/labelsprint.h"

class QPainter;

namespace designers {

class LABELS : public MailMergeDesigner {
  Q_OBJECT
 public:
  LABELS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter);

  // The vertical shift of every label where the request gives none.
  static constexpr double kDefaultLift = kLabelLift;

  std::optional<printing::PrintRequest> printDialog(printing::PrintOwner& owner,
                                                    print::PRINTINGDEVICE& device) override;
  // A sheet holds up to thirty labels: the form's count is proposed when it is 1 to 30.
  int proposedCount(double nsub) const override;

  QString mergeListTitle() const override { return QStringLiteral("Label Print List"); }

  QString helpChapter() const override { return QStringLiteral("Designing address labels"); }
};

// Makes the address label designer known to the shell (its Selection item enables).
void registerLabels();

// The picture beside the Selection menu.
void drawLabelsPreview(QPainter& p, QSize size);

}  // namespace designers
