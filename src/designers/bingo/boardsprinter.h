#pragma once
// BOARDSPRINTER: the printer of a layout with bingo cards. Its copies sit where the form
// puts them, a quarter inch further left and lower, at the full copy size. A copy whose
// cards found no board left in the pool is not printed: the job ends there, after the
// pool's message, instead of printing cards without numbers.

#include "designers/common/designerprinter.h"

namespace designers {

class CardBoards;

class BOARDSPRINTER : public DESIGNERPRINTER {
 public:
  BOARDSPRINTER(print::PRINTINGDEVICE& device, const PrintSetup& setup, CopyRecorder recorder,
                const CardBoards& boards);

 protected:
  std::unique_ptr<draw::RECORDING> METAGET() override;
  std::vector<QRect> SLOTS() override;

 private:
  const CardBoards& boards_;
};

}  // namespace designers
