#pragma once
// ENVELOPES: the envelope designer, a mail-merge kind. The designer window with the
// envelope's words and its print dialog; it paints no guide on its canvas. A layout
// without merge tokens prints by the inset slot rule; one with them prints once per
// chosen address through the merge run, placed by the merge printer's shifted rule.

#include <QSize>

#include "designers/common/mailmergedesigner.h"

class QPainter;

namespace designers {

class ENVELOPES : public MailMergeDesigner {
  Q_OBJECT
 public:
  ENVELOPES(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter);

  std::optional<printing::PrintRequest> printDialog(printing::PrintOwner& owner,
                                                    print::PRINTINGDEVICE& device) override;
  QString mergeListTitle() const override { return QStringLiteral("Envelope Print List"); }
  QString helpChapter() const override { return QStringLiteral("Designing envelopes"); }
};

// Makes the envelope designer known to the shell (its Selection item enables).
void registerEnvelopes();

// The picture beside the Selection menu.
void drawEnvelopesPreview(QPainter& p, QSize size);

}  // namespace designers
