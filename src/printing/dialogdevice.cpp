/*
 * Picks the device a dialog prints to: the one it was given, or else one it creates and owns.
 */
#include "printing/dialogdevice.h"

#include "print/printingdevice.h"

namespace printing {

DialogDevice::DialogDevice() = default;
DialogDevice::~DialogDevice() = default;

void DialogDevice::use(print::PRINTINGDEVICE* given) {
  if (!given) own_ = std::make_unique<print::PRINTINGDEVICE>();
  device_ = given ? given : own_.get();
}

}  // namespace printing
