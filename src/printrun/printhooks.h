#pragma once

#include "printrun/plaincopies.h"
#include "printrun/printsetup.h"
#include "printrun/printrequest.h"

#include <QString>
#include <memory>
#include <optional>

namespace print {
class PageDevice;
class PRINTINGDEVICE;
}
namespace printing {
class NupPrinter;
class PrintOwner;
}

namespace designers {

// The quantity a print dialog proposes for a form of `nsub` copies a sheet (entry 26): that
// count when it is a whole number from 1 to 10, else 1.
int proposedCopies(double nsub);

// What the print command needs of the kind that prints.
class PrintHooks {
 public:
  virtual ~PrintHooks() = default;
  // The kind's print dialog: the request, none when cancelled.
  virtual std::optional<printing::PrintRequest> printDialog(printing::PrintOwner& owner,
                                                            print::PRINTINGDEVICE& device) = 0;
  // The kind's printer of the job `setup` describes.
  virtual std::unique_ptr<printing::NupPrinter> makePrinter(print::PageDevice& device,
                                                            const PrintSetup& setup) = 0;
  virtual QString printJobName() const = 0;
  // What the run of the confirmed `request` prints: by default its count of plain copies.
  virtual std::unique_ptr<CopySource> copySource(const printing::PrintRequest& request) {
    return std::make_unique<PlainCopies>(request.NCARDS);
  }
  // The paper width (inches) the paper is set or centred by for `request`; the sheet's by default.
  virtual double paperWidth(const printing::PrintRequest& /*request*/, double sheetWidth) const { return sheetWidth; }
  // Preview Mode, entered just before the job starts.
  virtual void FORMVIEW() {}
  // The vertical shift (inches) that stands when the request gives none (zero or out of range).
  virtual double defaultLift() const { return 0; }
  // The quantity the dialog proposes for a form of `nsub` copies a sheet (entry 26).
  virtual int proposedCount(double nsub) const { return proposedCopies(nsub); }
};

}  // namespace designers
