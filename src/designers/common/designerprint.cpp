// The designer window's printing: the recording of one copy of the layout and the one
// print command every kind runs through its hooks.

#include <QScopeGuard>

#include "designers/common/designer.h"
#include "designers/common/designerprinter.h"
#include "designers/common/printcommand.h"
#include "draw/recording.h"
#include "printing/owner.h"

namespace designers {

namespace {

// The designer window as the print dialogs, "Printing . . ." and the print command see it.
class PrintSide : public printing::PRINTOWNER, public PrintHooks {
 public:
  explicit PrintSide(DESIGNER& d) : d_(d) { NCARDS = d.NCARDS; }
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

 private:
  DESIGNER& d_;
};

}  // namespace

std::unique_ptr<draw::RECORDING> DESIGNER::METAGET(const CopyContext& copy) {
  // One unit a canvas pixel, y downward from the canvas top; the printer stretches the
  // canvas to each copy's place.
  auto recording = std::make_unique<draw::RECORDING>(QSize(NENDX(), NTOPY()), 96.0);
  QPainter dc(recording.get());
  if (!dc.isActive()) return nullptr;
  dc.setPen(QPen(Qt::black, 2));
  RENDER(dc, Everything, copy);
  return recording;
}

int DESIGNER::proposedPrintCount(double nsub) const {
  return proposedCopies(nsub);
}

void DESIGNER::prepareCopy(CopyContext& copy) {
  if (merge_ && copy.copy >= 0 && copy.copy < merge_->count()) copy.record = &merge_->record(copy.copy);
}

CopyRecorder DESIGNER::copyRecorder() {
  return [this](int index) {
    CopyContext copy;
    copy.copy = index;
    prepareCopy(copy);
    return METAGET(copy);
  };
}

std::unique_ptr<printing::NUPPRINTER> DESIGNER::makePrinter(print::PRINTINGDEVICE& device, const PrintSetup& setup) {
  return std::make_unique<DESIGNERPRINTER>(device, setup, copyRecorder());
}

void DESIGNER::PRINTIT() {
  PrintSide side(*this);
  printing_ = true;
  const auto done = qScopeGuard([this, &side] {
    printing_ = false;
    NCARDS = side.NCARDS;
    printRunEnded();
  });
  printLayout(side, side);
}

}  // namespace designers
