#include "designers/tickets/ticketprinter.h"

#include <QCoreApplication>

#include "designers/tickets/ticketslots.h"
#include "gui/ask.h"

namespace designers {

TICKETPRINTER::TICKETPRINTER(print::PRINTINGDEVICE& device, const PrintSetup& setup, int perSheet,
                             tickets::NUMBEREDRUN& run, bool spooled, TicketRecorder recorder)
    : DESIGNERPRINTER(device, setup, nullptr), perSheet_(perSheet), run_(run), spooled_(spooled),
      recorder_(std::move(recorder)) {}

std::vector<QRect> TICKETPRINTER::SLOTS() {
  return tickets::shiftedSlots(form(), perSheet_, adjustment(), resolution(), VERTRES());
}

bool TICKETPRINTER::PRINTEREXPOSE(int) {
  if (aborted() || run_.done()) {
    run_.stop();
    return false;
  }
  const std::vector<QRect> rects = SLOTS();
  const tickets::TICKETSHEET sheet = run_.nextSheet();
  QPainter* p = HANDLE();
  for (const tickets::TICKETCOPY& copy : sheet) {
    // Cancel ends the run, not only this job.
    if (aborted()) {
      run_.stop();
      return false;
    }
    if (copy.slot < 0 || size_t(copy.slot) >= rects.size()) continue;
    std::unique_ptr<draw::RECORDING> meta = recorder_ ? recorder_(copy, played_) : nullptr;
    if (!meta) {
      run_.stop();
      ABORT();
      gui::messageBox(nullptr, QString::fromLatin1(kFailedCaption), QString::fromLatin1(kFailedText),
                      gui::Icon::Error, gui::Buttons::Ok);
      return false;
    }
    meta->play(*p, QRectF(rects[size_t(copy.slot)]));
    ++played_;
    // Cancel and repaints arrive between copies.
    QCoreApplication::processEvents();
  }
  if (aborted()) {
    run_.stop();
    return false;
  }
  return spooled_ && !run_.done();
}

}  // namespace designers
