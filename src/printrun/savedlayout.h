#pragma once
// SavedLayout: a saved layout read from its record alone - the layout's record in the
// layouts table and its form in the forms table - and printed onto a printing device (a PDF
// file or a printer) with the copies of a copy source (plain copies, numbered tickets, bingo
// boards, merge addresses). No window is made: the slots keep every object's descriptor and
// text, each drawn by its kind's draw function, and the copies go through the same print
// loop and the same kind's printers as the designer window's print command.

#include <QSize>
#include <QString>
#include <memory>

#include "printrun/copysource.h"
#include "printrun/designerprinter.h"
#include "render/layoutrender.h"
#include "printrun/printcommand.h"
#include "layouts/layouts.h"
#include "layouts/layoutdocument.h"
#include "layouts/loader.h"
#include "printrun/printowner.h"
#include "printrun/printrequest.h"

namespace print {
class PageDevice;
class PRINTINGDEVICE;
}

namespace designers {

struct PrintRule;

class SavedLayout : public layouts::LayoutTarget, public printing::PrintOwner, public PrintHooks {
 public:
  SavedLayout();
  ~SavedLayout() override;

  // Reads layout `name` of form `formatId` from the data folder's tables. FALSE for a form
  // no kind prints, a form or layout that is not there.
  bool load(const QString& formatId, const QString& name);
  const layouts::LayoutSlots& layoutSlots() const { return document_.ALAYOUT; }
  // What its objects draw with (a bingo layout's set among it).
  const LayoutDrawing& drawing() const { return drawing_; }

  // Prints the copies of `source` with the adjustments and side choice of `request` (its
  // count is the source's). Merged copies (a source that merges) take the kind's placement
  // of merged copies; a layout whose texts hold merge tokens never prints unmerged. FALSE,
  // and nothing printed, when nothing is loaded or for unmerged tokens; else TRUE when the
  // run printed to its end. `left` (when given) takes the copies not printed.
  bool print(CopySource& source, print::PageDevice& device, const printing::PrintRequest& request = {},
             int* left = nullptr);

  // A fresh recording of a copy as `copy` shows it, drawn from the slots.
  CopyRecorder recorder();

  // ---- layouts::LayoutTarget: no objects, only the slots ------------------------------------
  layouts::LayoutSlots& ALAYOUT() override { return document_.ALAYOUT; }
  layouts::FormatArray& APRINTS() override { return document_.APRINTS; }
  layouts::LAYOUTS& OLSV() override { return *table_; }
  void LVIEWONLY(bool) override;
  void LCHANGE(bool) override {}
  void CANVASERASE() override {}
  void EDITLAYOUT() override {}
  void FORMVIEW() override {}

  // ---- printing::PrintOwner: no window, no "Printing . . ." ---------------------------------
  QObject* dialogParent() override { return nullptr; }
  bool showsProgress() const override { return false; }
  QVariant formatEntry(int entry) const override;
  void setFormatEntry(int entry, const QVariant& value) override;
  QString formatId() const override { return formatId_; }

  // ---- PrintHooks: the kind's rule; the request is the caller's -----------------------------
  std::optional<printing::PrintRequest> printDialog(printing::PrintOwner&, print::PRINTINGDEVICE&) override {
    return std::nullopt;
  }
  std::unique_ptr<printing::NupPrinter> makePrinter(print::PageDevice& device, const PrintSetup& setup) override;
  QString printJobName() const override;
  double paperWidth(const printing::PrintRequest& request, double sheetWidth) const override;
  double defaultLift() const override;

 private:
  const PrintRule* rule_ = nullptr;
  QString formatId_;
  QSize canvas_;
  // The layout as its record holds it: slots, format array and extra text.
  layouts::LayoutDocument document_;
  std::unique_ptr<layouts::LAYOUTS> table_;
  bool found_ = false;
  bool merged_ = false;
  std::shared_ptr<void> state_;
  LayoutDrawing drawing_;
  ObjectDraws draws_;
};

}  // namespace designers
