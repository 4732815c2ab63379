/*
 * Connects a print owner to its form entries and to the running of one job. runJob sets the
 * owner's printer and printing flag for as long as START runs, shows progress when asked, and
 * afterwards reports a PDF file that could not be written, or else a failed job that was not
 * cancelled. entryNumber reads a format-array entry as a number, and slotFormOf and the
 * copies-per-sheet helpers read their fixed entries through it.
 */
#include "printrun/printowner.h"

#include <cmath>

#include "layouts/formats.h"
#include "printrun/printer.h"
#include "utilities/question.h"

namespace printing {

bool runJob(PrintOwner& owner, print::PRINTER& printer, const std::function<std::function<void()>()>& showProgress) {
  const auto noPrinter = [&owner] {
    utilities::askUser(utilities::Question::Error, QString::fromLatin1(kNoPrinterCaption),
                       QString::fromLatin1(kNoPrinterText), owner.dialogParent());
  };
  if (!printer.ISVALID()) {
    noPrinter();
    return false;
  }
  // Set before START and cleared after it, so the owner's printer is only set while the job runs.
  owner.OPRNTR = &printer;
  owner.printing_ = true;
  const std::function<void()> endProgress = showProgress ? showProgress() : std::function<void()>();
  const bool done = printer.START();
  owner.OPRNTR = nullptr;
  owner.printing_ = false;
  if (endProgress) endProgress();
  // A PDF write error takes the place of the general message, and a cancelled job gets no message
  // at all.
  if (const QString why = printer.outputError(); !done && !why.isEmpty()) {
    QString text = QString::fromLatin1(kPdfNotWrittenText).arg(why);
    if (printer.outputKeptEarlier()) text += QLatin1Char(' ') + QString::fromLatin1(kPdfEarlierKeptText);
    utilities::askUser(utilities::Question::Error, QString::fromLatin1(kPdfNotWrittenCaption), text,
                       owner.dialogParent());
  }
  else if (!done && !printer.aborted())
    noPrinter();
  return done;
}

void PrintOwner::UPFORMAT() {
  layouts::UPDATEADJ(formatId(), entryNumber(*this, 28), entryNumber(*this, 29), entryNumber(*this, 30));
}

int PrintOwner::copiesPerPrintedSheet() const { return copiesPerSheet(entryNumber(*this, 26)); }

double entryNumber(const PrintOwner& owner, int entry) {
  const QVariant v = owner.formatEntry(entry);
  bool ok = false;
  // The entry is read as text: " 2.5 " gives 2.5, while empty or unparsable text gives 0.
  const double d = v.toString().trimmed().toDouble(&ok);
  return ok ? d : 0.0;
}

SlotForm slotFormOf(const PrintOwner& owner) {
  SlotForm f;
  for (int i = 0; i < 10; ++i) {
    // Copy i sits at entries 2i + 1 and 2i + 2, so copy 0 uses entries 1 and 2 and copy 9 uses 19
    // and 20.
    f.X[size_t(i)] = entryNumber(owner, 2 * i + 1);
    f.Y[size_t(i)] = entryNumber(owner, 2 * i + 2);
  }
  f.SUBH = entryNumber(owner, 24);
  f.SUBW = entryNumber(owner, 25);
  f.NSUB = entryNumber(owner, 26);
  return f;
}

// Truncates toward zero: 2.7 gives 2 and -2.7 gives -2.
int entryWhole(const PrintOwner& owner, int entry) { return int(std::trunc(entryNumber(owner, entry))); }

}  // namespace printing
