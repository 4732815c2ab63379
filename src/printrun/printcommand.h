#pragma once
// The print run every way of printing shares: the paper and its corrections for stationery
// smaller than the printer's sheet, the adjustments, and the one loop of jobs over a copy
// source. The designer window's print command (designers/common/printlayout.h) asks its
// dialog first; a saved layout prints with no window.

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "printrun/copysource.h"
#include "printrun/designerprinter.h"
#include "printrun/placement.h"
#include "printrun/printrequest.h"
#include "printrun/paperfeed.h"
#include "printrun/papercorrection.h"
#include "printrun/printhooks.h"
#include "printrun/printowner.h"
#include "printrun/runpaper.h"

namespace print {
class PageDevice;
}
namespace printing {
class NupPrinter;
class PrintOwner;
}

namespace designers {

PaperCorrection paperCorrection(const PaperFeed& feed);

// The owner's sheet (format-array entries 21-23) and the current preferences.
PaperFeed paperFeedOf(const printing::PrintOwner& owner);

// TRUE when a run's sheets all go into one job: always on a PDF file (a second job would
// write over the first), else as the spooling preference says.
bool spoolsRun(const print::PageDevice& device);

// The paper a run prints on: on a device that takes the form's paper (a PDF file) the sheet
// itself, whatever the preferences; else the corrections the preferences call for. The
// device's paper is set when the sheet is.
PaperCorrection setUpPaper(print::PageDevice& device, PaperFeed feed);

// Before the first sheet: a form that leaves no room for a copy says so and prints nothing;
// on paper smaller than the sheet `feed` gives, the copies of a sheet that would reach past
// the paper are named, and the run goes on only when the user agrees. TRUE when the run may
// print.
bool sheetPrints(printing::PrintOwner& owner, printing::NupPrinter& printer, const QString& caption,
                 const PaperFeed& feed);
inline constexpr const char* kNoRoomText =
    "This form leaves no room for a copy (its copy width or height is too small), so nothing can be printed.";
inline constexpr const char* kOutsidePaperText =
    "Copies %1 of each sheet fall outside the printer's paper and will not print. ";
inline constexpr const char* kCutPaperText =
    "Copies %1 of each sheet reach past the edge of the printer's paper and will not print whole. ";
inline constexpr const char* kOffPaperQuestion =
    "\n\nTurn on \"Set printer paper size parameters\" to print on paper of the form's size. Print anyway?";

// The setup of a run's jobs: the adjustment `adjust` (scale, across, up) with shifts of at
// most `shiftLimit` steps and the kind's lift where it gives no vertical one, plus the paper
// corrections of `feed` on `device` (whose paper is set for the run); the owner's form and
// the kind's job name. The count and the side choice are the caller's.
PrintSetup runSetup(printing::PrintOwner& owner, const PrintHooks& hooks, print::PageDevice& device,
                    const PaperFeed& feed, const std::array<int, 3>& adjust, int shiftLimit);

// The printer of one job of a run: the job `setup` describes.
using PrinterMaker = std::function<std::unique_ptr<printing::NupPrinter>(const PrintSetup& job)>;

// The one loop of every print run: the copies of `source` in the jobs of `setup`, each job's
// printer made by `makePrinter`. The first printer is checked against the paper
// (sheetPrints), Preview Mode is entered, and its job runs. A run whose source prints a job a
// sheet does so unless the device spools the run (spoolsRun); each next job takes up where the
// last one ended, while it printed to its end. TRUE when the last job printed to its end;
// `left` (when given) takes the copies not printed. Each job runs by `run`, by default without
// a window (printing::runJob).
bool printRun(printing::PrintOwner& owner, PrintHooks& hooks, print::PageDevice& device, PrintSetup setup,
              const PaperFeed& feed, CopySource& source, const PrinterMaker& makePrinter, int* left = nullptr,
              const printing::JobRunner& run = {});
inline constexpr const char* kNoPageText = "The print job printed no page, so printing has stopped.";

}  // namespace designers
