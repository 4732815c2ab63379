// The designer window's printing: the recording of one copy of the layout and the print
// command.

#include <QScopeGuard>

#include "designers/common/bkprinter.h"
#include "designers/common/designer.h"
#include "designers/common/printcommand.h"
#include "draw/recording.h"
#include "printing/owner.h"

namespace designers {

namespace {

// The designer window as the print dialogs, "Printing . . ." and the printer see it.
class PrintSide : public printing::PRINTOWNER, public LAYOUTRECORDER {
 public:
  explicit PrintSide(DESIGNER& d) : d_(d) { NCARDS = d.NCARDS; }
  QWidget* dialogParent() override { return &d_; }
  QVariant formatEntry(int entry) const override {
    return entry >= 1 && entry <= layouts::FormatArray::Count ? d_.APRINTS_[entry] : QVariant();
  }
  void setFormatEntry(int entry, const QVariant& value) override {
    if (entry >= 1 && entry <= layouts::FormatArray::Count) d_.APRINTS_[entry] = value;
  }
  QString formatId() const override { return d_.CFORMAT; }
  // Kept adjustments go with the form through the window's own command.
  void UPFORMAT() override { d_.UPFORMAT(); }
  std::unique_ptr<draw::RECORDING> METAGET() override { return d_.METAGET(); }

 private:
  DESIGNER& d_;
};

}  // namespace

std::unique_ptr<draw::RECORDING> DESIGNER::METAGET() {
  // One unit a canvas pixel, y downward from the canvas top; the printer stretches the
  // canvas to each copy's place.
  auto recording = std::make_unique<draw::RECORDING>(QSize(NENDX(), NTOPY()), 96.0);
  QPainter dc(recording.get());
  if (!dc.isActive()) return nullptr;
  dc.setPen(QPen(Qt::black, 2));
  METASET(dc);
  return recording;
}

void DESIGNER::METASET(QPainter& dc) { RENDER(dc, Everything); }

void DESIGNER::PRINTIT() {
  PrintSide side(*this);
  printing_ = true;
  const auto done = qScopeGuard([this, &side] {
    printing_ = false;
    NCARDS = side.NCARDS;
  });
  printLayout(side, side, [this] { FORMVIEW(); });
}

}  // namespace designers
