#pragma once
// PrintOwner: what the print dialogs, the print adjustment, the printing-in-progress
// dialog and the merge selections use of the designer window that prints.
//
// Every designer window derives from it: it keeps the quantity NCARDS and the running
// printer OPRNTR here, and answers its format array and its format id. What a kind's own
// dialog needs of its layout, the kind hands that dialog itself.

#include <QString>
#include <QVariant>
#include <functional>

#include "printrun/placement.h"

class QObject;

namespace print {
class PRINTER;
}

namespace printing {

class PrintOwner;

// Runs `printer`'s job for `owner`: a device with nowhere to print is told and nothing runs;
// `showProgress` (when given) shows the job in progress until what it returns is called. The
// owner's running printer is the job's while it runs. TRUE when the job printed to its end.
bool runJob(PrintOwner& owner, print::PRINTER& printer, const std::function<std::function<void()>()>& showProgress = {});
// A job run: runJob without progress, or the window's run with "Printing . . .".
using JobRunner = std::function<bool(PrintOwner& owner, print::PRINTER& printer)>;
inline constexpr const char* kNoPrinterCaption = "Printer not available";
inline constexpr const char* kNoPrinterText =
    "The printer cannot be started. Choose a printer or a PDF file with Setup and print again.";
// A PDF file that could not be written whole; the second sentence only where a file of that
// name was there, and is kept.
inline constexpr const char* kPdfNotWrittenCaption = "PDF file not written";
inline constexpr const char* kPdfNotWrittenText = "The PDF file could not be written (%1).";
inline constexpr const char* kPdfEarlierKeptText = "An earlier file of that name is as it was.";

class PrintOwner {
 public:
  virtual ~PrintOwner() = default;

  // The window the dialogs and messages belong to (a widget); none without a screen.
  virtual QObject* dialogParent() = 0;
  // FALSE for an owner that prints without a screen: its jobs run without "Printing . . .".
  virtual bool showsProgress() const { return true; }
  // The designer's format array APRINTS: entry 1 to 32 (1-20 the copy positions in
  // inches, 24 SUBH, 25 SUBW, 26 NSUB, 28 XDEV, 29 YDEV, 30 SDEV, 31 FODE).
  virtual QVariant formatEntry(int entry) const = 0;
  virtual void setFormatEntry(int entry, const QVariant& value) = 0;
  // The four-character format id CFORMAT.
  virtual QString formatId() const = 0;
  // Stores entries 28-30 of the format array with the form in the forms table.
  virtual void UPFORMAT();
  // Copies on one printed sheet: the form's copies per sheet (entry 26, 1 to 10, else 1),
  // unless the kind prints a sheet its own way. The number map of a booklet run is cut
  // into sheets of this many, so that a reprinted sheet matches the sheet it replaces.
  virtual int copiesPerPrintedSheet() const;

  // The quantity proposed to the print dialog and read back from it.
  int NCARDS = 0;
  // The running printer; none when no job runs. Cancel in "Printing . . ." clears it while
  // the run is still winding down.
  print::PRINTER* OPRNTR = nullptr;
  // TRUE from the start of a print run to its very end, Cancel or not: the window refuses
  // to close meanwhile, so that nothing the run still uses goes away under it.
  bool isPrinting() const { return printing_; }

 private:
  friend bool runJob(PrintOwner& owner, print::PRINTER& printer,
                     const std::function<std::function<void()>()>& showProgress);
  bool printing_ = false;
};

// The copy positions, copy size and copies per sheet of the owner's format array.
SlotForm slotFormOf(const PrintOwner& owner);

// A format-array entry as a number (0 for a text that is none) and as a whole number
// (truncated toward zero).
double entryNumber(const PrintOwner& owner, int entry);
int entryWhole(const PrintOwner& owner, int entry);

}  // namespace printing
