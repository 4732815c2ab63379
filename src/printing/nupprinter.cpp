/*
 * Prints a set number of copies of one recording, several to a sheet, into the slots of a form
 * inset by an adjustment.
 */
#include "printing/nupprinter.h"

#include <QCoreApplication>
#include <algorithm>

namespace printing {

NUPPRINTER::NUPPRINTER(const QString& jobName, print::PRINTINGDEVICE& device, const SLOTFORM& form, int copies,
                       const ADJUSTMENT& adjustment, int nform)
    : print::PRINTER(jobName, device), form_(form), copies_(std::max(0, copies)), adjustment_(adjustment),
      nform_(nform >= 2 ? nform : 1) {
  // The sheets hold exactly the copies asked for; the device repeats nothing.
  printsEveryCopy();
}

std::vector<QRect> NUPPRINTER::SLOTS() { return insetSlots(form_, adjustment_, resolution(), VERTRES()); }

bool NUPPRINTER::PRINTEREXPOSE(int page) {
  // Page 1 resets the count of copies printed, so each run starts from zero and every later page
  // carries on from where the last one stopped.
  if (page == 1) printed_ = 0;
  if (copies_ <= 0) return false;
  const std::vector<QRect> rects = SLOTS();
  QPainter* p = HANDLE();
  for (const QRect& slot : rects) {
    if (printed_ >= copies_ || aborted()) break;
    if (std::unique_ptr<draw::RECORDING> meta = METAGET()) meta->play(*p, QRectF(slot));
    ++printed_;
    // Cancel and repaints arrive between copies.
    QCoreApplication::processEvents();
  }
  // True only while copies remain, the job is not aborted and the form gives slots. With 10 copies
  // and 4 slots, pages 1 and 2 return true at 4 and 8 copies, and page 3 reaches 10 and returns
  // false.
  return !aborted() && printed_ < copies_ && !rects.empty();
}

}  // namespace printing
