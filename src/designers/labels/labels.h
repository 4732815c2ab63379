#pragma once
// LABELS: the address label designer. The designer window with the label's words, the
// label print dialog and the label sheet printer: thirty labels a sheet on the label grid,
// and 0.35 inch up from the printable area's bottom unless the form's vertical adjustment
// says otherwise.

#include "designers/common/designer.h"

namespace designers {

class LABELS : public DESIGNER {
  Q_OBJECT
 public:
  LABELS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter);
  static Words labelWords();

  // The vertical shift of every label when the print request's vertical adjustment is
  // zero or out of range; a valid adjustment replaces it (it is not added).
  static constexpr double kDefaultLift = 0.35;

  std::optional<printing::PRINTREQUEST> printDialog(printing::PRINTOWNER& owner,
                                                    print::PRINTINGDEVICE& device) override;
  std::unique_ptr<printing::NUPPRINTER> makePrinter(print::PRINTINGDEVICE& device, const PrintSetup& setup) override;
  QString printJobName() const override { return QStringLiteral("Labels"); }
  // A sheet holds up to thirty labels: the form's count is proposed when it is 1 to 30.
  int proposedPrintCount(double nsub) const override;

  // Opens the manual at the label section's heading of the current mode.
  void QUICKHELP();

  bool answers(const QString& name) const override;
  bool perform(const QString& name) override;

 private:
  // The vertical adjustment (1/32 inch) of the request being printed.
  int requestedLift_ = 0;
};

// Makes the address label designer known to the shell (its Selection item enables).
void registerLabels();

}  // namespace designers
