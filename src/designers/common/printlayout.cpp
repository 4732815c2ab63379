/*
 * Runs the print command through RunPaper, runSetup and printRun: a device, the dialog, then a run
 * of jobs over the copy source the hooks give. RunPaper's keep is called on both the cancel path
 * and the print path before anything else happens.
 */
#include "designers/common/printlayout.h"

#include <memory>

#include "print/printingdevice.h"
#include "printing/printabort.h"
#include "printrun/printowner.h"

namespace designers {

bool printLayout(printing::PrintOwner& owner, PrintHooks& hooks, print::PRINTINGDEVICE* device, int* left) {
  std::unique_ptr<print::PRINTINGDEVICE> own;
  if (!device) {
    own = std::make_unique<print::PRINTINGDEVICE>();
    device = own.get();
  }
  // Zeroed first, so an early return reports no copies left.
  if (left) *left = 0;
  RunPaper paper(owner, *device);
  const PaperFeed& feed = paper.feed();
  // The dialog proposes one sheet's worth.
  owner.NCARDS = hooks.proposedCount(printing::entryNumber(owner, 26));

  const std::optional<printing::PrintRequest> request = hooks.printDialog(owner, *device);
  if (!request) {
    paper.keep();
    return false;
  }

  // The paper the dialog's setup left is the one that comes back.
  paper.keep();
  PaperFeed paperFeed = feed;
  paperFeed.FWID = hooks.paperWidth(*request, feed.FWID);
  // The adjustments are limited with 64, where merge printing uses 32.
  PrintSetup setup = runSetup(owner, hooks, *device, paperFeed, {request->NSADJ, request->NHADJ, request->NVADJ}, 64);
  owner.NCARDS = request->NCARDS;
  setup.copies = owner.NCARDS;
  setup.nform = request->NFORM;
  const std::unique_ptr<CopySource> source = hooks.copySource(*request);
  // Without a copy source nothing prints, though NCARDS has already been set from the request.
  if (!source) return false;
  // Each job gets its printer from the hooks, and `left` receives the copies the run did not
  // print.
  return printRun(
      owner, hooks, *device, setup, paperFeed, *source,
      [&](const PrintSetup& job) { return hooks.makePrinter(*device, job); }, left, printing::PRINTJOB);
}

}  // namespace designers
