#include "designers/bingo/boardsprinter.h"

#include "designers/bingo/cardboards.h"

namespace designers {

BOARDSPRINTER::BOARDSPRINTER(print::PRINTINGDEVICE& device, const PrintSetup& setup, CopyRecorder recorder,
                             const CardBoards& boards)
    : DESIGNERPRINTER(device, setup, std::move(recorder)), boards_(boards) {}

std::unique_ptr<draw::RECORDING> BOARDSPRINTER::METAGET() {
  std::unique_ptr<draw::RECORDING> copy = DESIGNERPRINTER::METAGET();
  if (!boards_.spent()) return copy;
  ABORT();
  return nullptr;
}

std::vector<QRect> BOARDSPRINTER::SLOTS() {
  return printing::shiftedSlots(form(), adjustment(), resolution(), VERTRES());
}

}  // namespace designers
