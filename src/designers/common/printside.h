#pragma once
// DESIGNERPRINTSIDE: the designer window as the print dialogs, "Printing . . ." and the
// print command see it (its format array, its form); the window answers the print hooks
// itself.

#include <QVariant>

#include "designers/common/designer.h"
#include "printing/nupprinter.h"
#include "printing/owner.h"

namespace designers {

// The designer window as the print dialogs, "Printing . . ." and the print command see it.
class DESIGNERPRINTSIDE : public printing::PRINTOWNER {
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

 private:
  DESIGNER& d_;
};

}  // namespace designers
