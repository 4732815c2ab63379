/*
 * Works out how a layout's sheet is fed and the correction that follows from it, and runs the
 * print command. paperFeedOf reads the sheet from format entries 21 to 23 and the current
 * preferences. paperCorrection turns that into either a paper size or an inch shift, and
 * printLayout adds the shift to the dialog's adjustments, then prints the jobs the hooks make.
 */
#include "designers/common/printcommand.h"

#include <cmath>
#include <memory>

#include "canvas/designerutils.h"
#include "draw/units.h"
#include "gui/ask.h"
#include "layouts/preferences.h"
#include "print/printingdevice.h"
#include "printing/owner.h"
#include "printing/printabort.h"
#include "printing/nupprinter.h"

namespace designers {

namespace {
// Truncates toward zero.
int tenthsMm(double inches) { return int(std::trunc(draw::Inches(inches).tenthsMm().value)); }
}  // namespace

// A count outside (0, 10], such as 0 or 12, proposes 1.
int proposedCopies(double nsub) { return nsub > 0 && nsub <= 10 ? printing::copiesPerSheet(nsub) : 1; }

PAPERCORRECTION paperCorrection(const PAPERFEED& f) {
  PAPERCORRECTION c;
  // When the printer's paper is set to the sheet, no shift is added.
  if (f.LPSETSIZ) {
    c.setPaper = true;
    // A landscape sheet is fed the other way round.
    c.length = tenthsMm(f.landscape ? f.FWID : f.FHIG);
    c.width = tenthsMm(f.landscape ? f.FHIG : f.FWID);
    return c;
  }
  if (f.landscape) {
    // Example: a landscape sheet 8 wide, fed right edge first, gets h += 3.
    if (f.LRITEDGE && f.FWID > 0 && f.FWID < 11.0) c.h += 11.0 - f.FWID;
    // Centred: a sheet 5.5 high gets v += 1.5. When the edge is justified but the left edge exits
    // first, no vertical shift is added.
    if (!f.LPMFEDGE && f.FHIG > 0 && f.FHIG < 8.5) c.v += (8.5 - f.FHIG) / 2;
    if (f.LPMFEDGE && f.LRITEDGE && f.FHIG > 0 && f.FHIG < 8.5) c.v += 8.5 - f.FHIG;
  } else {
    // In portrait the whole shortfall from 11 inches goes up: a sheet 7 high gets v += 4. A size
    // of 0 or larger than the sheet adds nothing.
    if (f.FHIG > 0 && f.FHIG < 11.0) c.v += 11.0 - f.FHIG;
    // Only a centred feed shifts sideways: a sheet 6.5 wide gets h += 1.
    if (!f.LPMFEDGE && f.FWID > 0 && f.FWID < 8.5) c.h += (8.5 - f.FWID) / 2;
  }
  return c;
}

PAPERFEED paperFeedOf(const printing::PRINTOWNER& owner) {
  PAPERFEED f;
  // The orientation entry counts as landscape for "L" in either case, with surrounding spaces
  // ignored.
  f.landscape = owner.formatEntry(21).toString().trimmed().toUpper() == QLatin1String("L");
  f.FHIG = printing::entryNumber(owner, 22);
  f.FWID = printing::entryNumber(owner, 23);
  f.LPSETSIZ = layouts::LPSETSIZ();
  f.LRITEDGE = layouts::LRITEDGE();
  f.LPMFEDGE = layouts::LPMFEDGE();
  return f;
}

bool printLayout(printing::PRINTOWNER& owner, PrintHooks& hooks, print::PRINTINGDEVICE* device) {
  std::unique_ptr<print::PRINTINGDEVICE> own;
  if (!device) {
    own = std::make_unique<print::PRINTINGDEVICE>();
    device = own.get();
  }
  const PAPERFEED feed = paperFeedOf(owner);
  // 2 sets landscape and 1 sets portrait.
  device->ORIENTATION(feed.landscape ? 2 : 1);
  // The dialog proposes one sheet's worth.
  owner.NCARDS = hooks.proposedCount(printing::entryNumber(owner, 26));

  const std::optional<printing::PRINTREQUEST> request = hooks.printDialog(owner, *device);
  // A cancelled dialog returns false with NCARDS still holding the proposed count.
  if (!request) return false;

  PrintSetup setup;
  setup.adjustment = printing::adjustmentOf(request->NSADJ, request->NHADJ, request->NVADJ, 64);
  // A valid vertical adjustment is never 0: a 0 here means the request gave none.
  if (setup.adjustment.v.value() == 0) setup.adjustment.v = draw::Inches(hooks.defaultLift());
  PAPERFEED paperFeed = feed;
  // The hooks may change the width used for the correction; the height stays the owner's.
  paperFeed.FWID = hooks.paperWidth(*request, feed.FWID);
  const PAPERCORRECTION paper = paperCorrection(paperFeed);
  if (paper.setPaper) canvas::SETPAPERSIZE(*device, paper.length, paper.width);
  // The paper shift is added after any default lift, so the two add up.
  setup.adjustment.h = draw::Inches(setup.adjustment.h.value() + paper.h);
  setup.adjustment.v = draw::Inches(setup.adjustment.v.value() + paper.v);
  owner.NCARDS = request->NCARDS;
  setup.jobName = hooks.printJobName();
  setup.form = printing::slotFormOf(owner);
  setup.copies = owner.NCARDS;
  setup.nform = request->NFORM;

  hooks.FORMVIEW();
  // One job, or for a run that prints a job at a time, one after another while copies
  // remain. A job that fails or is cancelled ends the run.
  bool done = false;
  do {
    const std::unique_ptr<printing::NUPPRINTER> printer = hooks.makePrinter(*device, setup);
    // A missing printer ends the run as failed, even after earlier jobs have printed.
    if (!printer) return false;
    done = printing::PRINTJOB(owner, *printer);
  } while (done && hooks.copiesRemain());
  return done;
}

}  // namespace designers
