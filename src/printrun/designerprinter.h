#pragma once
// DesignerPrinter: the printer of a designer's print job. It prints the copies of a print
// run's copy source: each copy made ready by the source, then a fresh recording of it
// played into its slot (by default the inset slot rule of the N-up printer; a kind with a
// rule of its own derives and gives SLOTS). A copy the source cannot make ready or that
// cannot be drawn ends the run there, so no copy prints without what it must show.

#include <QString>
#include <functional>
#include <memory>

#include "render/copycontext.h"
#include "printrun/copysource.h"
#include "draw/recording.h"
#include "printrun/nupprinter.h"
#include "printrun/printsetup.h"

namespace designers {

// A fresh recording of the layout as `copy` shows it; none when it cannot be drawn.
using CopyRecorder = std::function<std::unique_ptr<draw::Recording>(const CopyContext& copy)>;

// Where a sheet's copies go: the inset rule of the N-up printer, or the shifted rule of stock
// whose copies are cut or torn from it (a quarter inch off the form position, full size).
enum class SlotRule { Inset, Shifted };

class DesignerPrinter : public printing::NupPrinter {
 public:
  DesignerPrinter(print::PageDevice& device, const PrintSetup& setup, CopyRecorder recorder,
                  SlotRule rule = SlotRule::Inset);

  // Copies of the run this job has played into their slots.
  int copiesPrinted() const override { return played_; }

  static constexpr const char* kFailedText =
      "A copy could not be drawn, so printing has stopped. The copies printed so far are complete.";

 protected:
  // The next copy as the layout alone draws it, without asking the source.
  std::unique_ptr<draw::Recording> METAGET() override;
  bool PRINTEREXPOSE(int page) override;
  std::vector<QRect> SLOTS() override;

 private:
  SlotRule rule_;
  CopyRecorder recorder_;
  CopySource* source_;
  int first_;
  bool sheetJob_;
  int next_ = 0;
  int played_ = 0;
};

}  // namespace designers
