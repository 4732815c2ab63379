#pragma once
// TICKETS: the designer of raffle tickets, coupons and numbered pages, a kind on the
// shared designer window. What is its own: the number fields and their commands, the
// stub guides, the page numberer's inch grid and position text, and numbered printing
// (the numbered print dialogs, the random list, the ticket sheet rule and the plan of
// which number goes where).

#include <QSize>

#include "designers/common/designer.h"
#include "designers/tickets/print/numberedrun.h"
#include "designers/tickets/numberedprintdialog.h"
#include "designers/tickets/print/numbertext.h"
#include "designers/tickets/print/randomlist.h"
#include "designers/tickets/print/stubguides.h"
#include "designers/tickets/tncontrol.h"

class QPainter;

namespace designers {

class TICKETS : public Designer {
  Q_OBJECT
 public:
  TICKETS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter);

  // ---- stubs ------------------------------------------------------------------------------
  // The stub side is the layout's: its extra text.
  QString stubSide() const { return DOC.XTRA.value_or(QStringLiteral("L")); }
  const tickets::StubGuides& stubGuides() const { return guides_; }
  void REVERSESTUB();

  // ---- number fields ---------------------------------------------------------------------------
  void ADDNUMBERFIELD();
  void ADDNUMBERFIELD270();
  void ADDNUMBERFIELD90();
  void NUMCHANGE();
  void NUMCHANGER();
  // TRUE when the layout holds a ticket-number field.
  bool ISRAFFLE_() const;
  QString helpChapter() const override { return QStringLiteral("Designing raffle tickets, coupons and numbered pages"); }
  // TRUE when a number field of the layout prints Roman figures.
  bool printsRomanFigures() const;
  int copiesPerPrintedSheet(int formCopies) const override;

  // ---- numbered printing ---------------------------------------------------------------------
  // What the copies of the running print draw their numbers with.
  const tickets::NumberRun& numberRun() const { return numberRun_; }
  // The request of the last confirmed print dialog.
  const NumberedRequest& request() const { return request_; }
  const tickets::NumberedRun& run() const { return run_; }
  const tickets::RandomList& randomList() const { return ARA_; }

  std::optional<printing::PrintRequest> printDialog(printing::PrintOwner& owner,
                                                    print::PRINTINGDEVICE& device) override;
  // The copies of the run's plan, each with its number, a job a sheet.
  std::unique_ptr<CopySource> copySource(const printing::PrintRequest& request) override;

  // The stub side a loaded layout keeps: "B", "R" or "L".
  void CSTUB(const QString& side) { DOC.XTRA = side; }

  bool answers(const QString& name) const override;
  bool perform(const QString& name) override;

  // On the page numberer, inches of the page; elsewhere pixels.
  QString positionText(const QRect& frame) const override;
  QString textModeMenu(const SlotControl& object) const override;
  // The corner handle's arrow runs from the upper left to the lower right.
  QCursor handleCursor(canvas::Grip grip) const override;

 protected:
  QList<int> canvasMenuItems() const override;
  void paintGuide(QPainter& dc) override;
  void paintOverlay(QPainter& dc) override;
  // Without a copy width the format did not load: the canvas stays blank.
  bool canvasPaintable() const override { return copyWidth() != 0; }
  bool paintsBackgroundInSelectMode() const override { return false; }
  bool disablesRecentAfterSave() const override { return true; }
  std::optional<QString> layoutCaption(bool withDescription) const override;
  void layoutLoaded() override;
  void objectsRebuilt() override;

 private:
  void addNumberField(layouts::Turn turn);
  // The slot of the selected number field while it is shown; 0 otherwise.
  int selectedNumber() const;

  tickets::StubGuides guides_;
  NumberedRequest request_;
  tickets::RandomList ARA_;
  tickets::NumberRun numberRun_;
  tickets::NumberedRun run_;
};

// Makes the ticket designer known to the shell: the raffle ticket and page numberer
// items of the Selection menu open it.
void registerTickets();

// The picture beside the Selection menus: the raffle tickets', the page numberer's.
void drawTicketsPreview(QPainter& p, QSize size);
void drawPageNumbersPreview(QPainter& p, QSize size);

}  // namespace designers
