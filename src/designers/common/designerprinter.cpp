#include "designers/common/designerprinter.h"

namespace designers {

DESIGNERPRINTER::DESIGNERPRINTER(print::PRINTINGDEVICE& device, const PrintSetup& setup, CopyRecorder recorder)
    : NUPPRINTER(setup.jobName, device, setup.form, setup.copies, setup.adjustment, setup.nform),
      recorder_(std::move(recorder)) {}

// The copy in hand is the one after those printed so far.
std::unique_ptr<draw::RECORDING> DESIGNERPRINTER::METAGET() { return recorder_ ? recorder_(copiesPrinted()) : nullptr; }

}  // namespace designers
