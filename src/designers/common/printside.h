#pragma once
// DESIGNERPRINTSIDE: the designer window as the print dialogs, "Printing . . ." and the
// print command see it (its format array, its form, its kind's print hooks).

#include <QVariant>

#include "designers/common/designer.h"
#include "designers/common/printcommand.h"
#include "printing/nupprinter.h"
#include "printing/owner.h"

namespace designers {

// The designer window as the print dialogs, "Printing . . ." and the print command see it.
class DESIGNERPRINTSIDE : public printing::PRINTOWNER, public PrintHooks {
 public:
  explicit DESIGNERPRINTSIDE(DESIGNER& d) : d_(d) { NCARDS = d.NCARDS; }
  QWidget* dialogParent() override { return &d_; }
  QVariant formatEntry(int entry) const override {
    return entry >= 1 && entry <= layouts::FormatArray::Count ? d_.DOC.APRINTS[entry] : QVariant();
  }
  void setFormatEntry(int entry, const QVariant& value) override {
    if (entry >= 1 && entry <= layouts::FormatArray::Count) d_.DOC.APRINTS[entry] = value;
  }
  QString formatId() const override { return d_.CFORMAT; }
  // Kept adjustments go with the form through the window's own command.
  void UPFORMAT() override { d_.UPFORMAT(); }
  bool ISRAFFLE_() const override { return d_.ISRAFFLE_(); }
  bool printsRomanFigures() const override { return d_.printsRomanFigures(); }
  int GETNUMBOARDS_() const override { return d_.GETNUMBOARDS_(); }
  int copiesPerPrintedSheet() const override {
    return d_.copiesPerPrintedSheet(PRINTOWNER::copiesPerPrintedSheet());
  }

  std::optional<printing::PRINTREQUEST> printDialog(printing::PRINTOWNER& owner,
                                                    print::PRINTINGDEVICE& device) override {
    return d_.printDialog(owner, device);
  }
  std::unique_ptr<printing::NUPPRINTER> makePrinter(print::PRINTINGDEVICE& device, const PrintSetup& setup) override {
    return d_.makePrinter(device, setup);
  }
  QString printJobName() const override { return d_.printJobName(); }
  bool copiesRemain() const override { return d_.copiesRemain(); }
  double paperWidth(const printing::PRINTREQUEST& request, double sheetWidth) const override {
    return d_.printPaperWidth(request, sheetWidth);
  }
  void FORMVIEW() override { d_.FORMVIEW(); }
  int proposedCount(double nsub) const override { return d_.proposedPrintCount(nsub); }
  double defaultLift() const override { return d_.defaultPrintLift(); }

 private:
  DESIGNER& d_;
};

}  // namespace designers
