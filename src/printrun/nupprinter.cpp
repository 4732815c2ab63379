#include "printrun/nupprinter.h"

#include <algorithm>

namespace printing {

NupPrinter::NupPrinter(const QString& jobName, print::PageDevice& device, const SlotForm& form, int copies,
                       const PrintAdjustment& adjustment, int nform)
    : print::PRINTER(jobName, device), form_(form), copies_(std::max(0, copies)), adjustment_(adjustment),
      nform_(nform >= 2 ? nform : 1) {
  // The sheets hold exactly the copies asked for; the device repeats nothing.
  printsEveryCopy();
}

std::vector<QRect> NupPrinter::SLOTS() { return insetSlots(form_, adjustment_, resolution(), VERTRES()); }

std::vector<int> NupPrinter::copiesOffPaper(bool wholly) {
  // A hundredth of an inch is the placement's own rounding, not a copy off the paper.
  const draw::Dpi dpi = resolution();
  const QRect paper = paperRect().adjusted(-int(dpi.x / 100), -int(dpi.y / 100), int(dpi.x / 100), int(dpi.y / 100));
  std::vector<int> off;
  const std::vector<QRect> rects = SLOTS();
  for (size_t i = 0; i < rects.size(); ++i)
    if (!rects[i].isEmpty() && !paper.contains(rects[i]) && paper.intersects(rects[i]) != wholly)
      off.push_back(int(i) + 1);
  return off;
}

bool NupPrinter::noRoom() {
  const std::vector<QRect> rects = SLOTS();
  return std::none_of(rects.begin(), rects.end(), [](const QRect& r) { return !r.isEmpty(); });
}

bool NupPrinter::PRINTEREXPOSE(int page) {
  if (page == 1) printed_ = 0;
  if (copies_ <= 0) return false;
  const std::vector<QRect> rects = SLOTS();
  QPainter* p = HANDLE();
  for (const QRect& slot : rects) {
    if (printed_ >= copies_ || aborted()) break;
    if (std::unique_ptr<draw::Recording> meta = METAGET()) meta->play(*p, QRectF(slot));
    ++printed_;
    // Cancel and repaints arrive between copies.
    betweenCopies();
  }
  return !aborted() && printed_ < copies_ && !rects.empty();
}

}  // namespace printing
