/*
 * Drives a print run from the owner's form entries to finished jobs. paperFeedOf reads the sheet
 * and the preferences; setUpPaper, through paperCorrection, either sets the device's paper to the
 * sheet or works out shifts that place a smaller sheet; runSetup adds those shifts to the
 * request's adjustment. printRun checks the first printer against the paper with sheetPrints, then
 * runs jobs over the copy source, each new printer starting at the first copy not yet printed.
 * RunPaper saves the device's page size when made and puts it back when destroyed, on devices that
 * take form paper.
 */
#include "printrun/printcommand.h"

#include <QPageLayout>
#include <QPageSize>
#include <QScopeGuard>
#include <cmath>
#include <memory>

#include "draw/units.h"
#include "utilities/question.h"
#include "layouts/preferences.h"
#include "printrun/pagedevice.h"
#include "printrun/printer.h"
#include "printrun/printowner.h"
#include "printrun/nupprinter.h"

namespace designers {

namespace {
// Truncates toward zero rather than rounding.
int tenthsMm(double inches) { return int(std::trunc(draw::Inches(inches).tenthsMm().value)); }
}  // namespace

// A count above 0 and at most 10 still goes through copiesPerSheet, so 3 gives 3 but 2.5 gives 1.
int proposedCopies(double nsub) { return nsub > 0 && nsub <= 10 ? printing::copiesPerSheet(nsub) : 1; }

PaperCorrection paperCorrection(const PaperFeed& f) {
  PaperCorrection c;
  if (f.LPSETSIZ) {
    c.setPaper = true;
    // A landscape sheet is fed the other way round.
    c.length = tenthsMm(f.landscape ? f.FWID : f.FHIG);
    c.width = tenthsMm(f.landscape ? f.FHIG : f.FWID);
    return c;
  }
  if (f.landscape) {
    // Example: a landscape sheet 8 inches wide, fed right edge first, moves 11 - 8 = 3 inches
    // right.
    if (f.LRITEDGE && f.FWID > 0 && f.FWID < 11.0) c.h += 11.0 - f.FWID;
    // A centred feed splits the gap: a 6.5-inch height moves (8.5 - 6.5) / 2 = 1 inch up.
    if (!f.LPMFEDGE && f.FHIG > 0 && f.FHIG < 8.5) c.v += (8.5 - f.FHIG) / 2;
    if (f.LPMFEDGE && f.LRITEDGE && f.FHIG > 0 && f.FHIG < 8.5) c.v += 8.5 - f.FHIG;
  } else {
    // A 7-inch portrait sheet moves 11 - 7 = 4 inches up; sizes of zero or less, or at least the
    // full page, add nothing.
    if (f.FHIG > 0 && f.FHIG < 11.0) c.v += 11.0 - f.FHIG;
    if (!f.LPMFEDGE && f.FWID > 0 && f.FWID < 8.5) c.h += (8.5 - f.FWID) / 2;
  }
  return c;
}

RunPaper::RunPaper(const printing::PrintOwner& owner, print::PageDevice& device)
    : device_(device), feed_(paperFeedOf(owner)) {
  device_.ORIENTATION(feed_.landscape ? 2 : 1);
  // Runs after the orientation is set, so the size the destructor puts back is the one in force
  // then.
  keep();
}

RunPaper::~RunPaper() {
  if (device_.takesFormPaper()) device_.setPageSize(before_);
}

void RunPaper::keep() { before_ = device_.pageLayout().pageSize(); }

bool spoolsRun(const print::PageDevice& device) { return device.isPdf() || layouts::LPJSPOOL(); }

PaperCorrection setUpPaper(print::PageDevice& device, PaperFeed feed) {
  // Forcing the flag makes paperCorrection return only the sheet size, with no shifts.
  if (device.takesFormPaper()) feed.LPSETSIZ = true;
  const PaperCorrection paper = paperCorrection(feed);
  // A form without a sheet size leaves the paper as it is.
  if (paper.setPaper && paper.length > 0 && paper.width > 0) print::setPaperSize(device, paper.length, paper.width);
  return paper;
}

namespace {
// "3", "11-16", "1, 3-4": the copy numbers as runs.
QString copyRuns(const std::vector<int>& copies) {
  QStringList runs;
  // Consecutive copy numbers collapse into one run: {1, 3, 4} gives "1, 3-4"; an empty list gives
  // an empty string.
  for (size_t i = 0; i < copies.size();) {
    size_t j = i;
    while (j + 1 < copies.size() && copies[j + 1] == copies[j] + 1) ++j;
    runs << (j == i ? QString::number(copies[i]) : QStringLiteral("%1-%2").arg(copies[i]).arg(copies[j]));
    i = j + 1;
  }
  return runs.join(QStringLiteral(", "));
}
}  // namespace

bool sheetPrints(printing::PrintOwner& owner, printing::NupPrinter& printer, const QString& caption,
                 const PaperFeed& feed) {
  if (printer.noRoom()) {
    utilities::askUser(utilities::Question::Error, caption, QString::fromLatin1(kNoRoomText), owner.dialogParent());
    return false;
  }
  // Only paper smaller than the sheet the run feeds loses copies the form itself places.
  const QSizeF paper = printer.device().pageLayout().fullRect(QPageLayout::Inch).size();
  const double tolerance = 0.01;
  // The hundredth of an inch keeps a page size that rounds just below the sheet from counting as
  // smaller.
  if (paper.width() + tolerance >= feed.FWID && paper.height() + tolerance >= feed.FHIG) return true;
  const std::vector<int> outside = printer.copiesOffPaper(true);
  const std::vector<int> cut = printer.copiesOffPaper(false);
  if (outside.empty() && cut.empty()) return true;
  QString text;
  if (!outside.empty()) text += QString::fromLatin1(kOutsidePaperText).arg(copyRuns(outside));
  if (!cut.empty()) text += QString::fromLatin1(kCutPaperText).arg(copyRuns(cut));
  // trimmed drops the trailing space the last message ends with before the question follows.
  text = text.trimmed() + QString::fromLatin1(kOffPaperQuestion);
  return utilities::askUser(utilities::Question::WarningYesNo, caption, text, owner.dialogParent());
}

PaperFeed paperFeedOf(const printing::PrintOwner& owner) {
  PaperFeed f;
  f.landscape = owner.formatEntry(21).toString().trimmed().toUpper() == QLatin1String("L");
  f.FHIG = printing::entryNumber(owner, 22);
  f.FWID = printing::entryNumber(owner, 23);
  f.LPSETSIZ = layouts::LPSETSIZ();
  f.LRITEDGE = layouts::LRITEDGE();
  f.LPMFEDGE = layouts::LPMFEDGE();
  return f;
}

PrintSetup runSetup(printing::PrintOwner& owner, const PrintHooks& hooks, print::PageDevice& device,
                    const PaperFeed& feed, const std::array<int, 3>& adjust, int shiftLimit) {
  PrintSetup setup;
  setup.adjustment = printing::adjustmentOf(adjust[0], adjust[1], adjust[2], shiftLimit);
  // A valid vertical adjustment is never 0: a 0 here means the request gave none.
  if (setup.adjustment.v.value() == 0) setup.adjustment.v = draw::Inches(hooks.defaultLift());
  const PaperCorrection paper = setUpPaper(device, feed);
  // The paper shifts are added after the lift is chosen, so they apply on top of the request's
  // shift or the default one.
  setup.adjustment.h = draw::Inches(setup.adjustment.h.value() + paper.h);
  setup.adjustment.v = draw::Inches(setup.adjustment.v.value() + paper.v);
  setup.jobName = hooks.printJobName();
  setup.form = printing::slotFormOf(owner);
  return setup;
}

bool printRun(printing::PrintOwner& owner, PrintHooks& hooks, print::PageDevice& device, PrintSetup setup,
              const PaperFeed& feed, CopySource& source, const PrinterMaker& makePrinter, int* left,
              const printing::JobRunner& run) {
  // A negative count is taken as none.
  const int count = std::max(0, source.count());
  int next = 0;
  // The guard sets the copies left on every return, early ones included: 10 copies with 4 printed
  // leave 6.
  const auto leftOver = qScopeGuard([&] {
    if (left) *left = count - next;
  });
  if (count == 0) return false;
  setup.source = &source;
  // A run goes a job a sheet only when its source asks for it and the device does not spool the
  // run.
  setup.sheetJob = source.sheetJobs() && !spoolsRun(device);
  const auto jobFrom = [&](int first) {
    PrintSetup job = setup;
    job.first = first;
    // Each job is given every copy from `first` to the end; the loop finds out from the printer
    // how many it took.
    job.copies = count - first;
    return makePrinter(job);
  };
  std::unique_ptr<printing::NupPrinter> printer = jobFrom(0);
  if (!printer || !sheetPrints(owner, *printer, setup.jobName, feed)) return false;
  hooks.FORMVIEW();
  // One job, or for a run that prints a job a sheet, one after another while copies remain.
  // A job that fails or is cancelled ends the run.
  for (;;) {
    const bool done = run ? run(owner, *printer) : printing::runJob(owner, *printer);
    const int printed = printer->copiesPrinted();
    // Clamped, so a printer's reported count can neither move `next` back nor past the end.
    next = std::min(count, next + std::max(0, printed));
    // A run that is not a sheet job ends after its one job, whatever copies remain.
    if (!done || next >= count || !setup.sheetJob) return done;
    if (printed <= 0) {
      // A job that printed nothing would be started again without end.
      utilities::askUser(utilities::Question::Warning, setup.jobName, QString::fromLatin1(kNoPageText),
                         owner.dialogParent());
      return false;
    }
    printer = jobFrom(next);
    if (!printer) return false;
  }
}

}  // namespace designers
