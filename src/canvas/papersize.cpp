/*
 * Hands a form's sheet size, unchanged, to the print module's paper setter.
 */
#include "canvas/papersize.h"

#include "print/printingdevice.h"
#include "printrun/pagedevice.h"

namespace canvas {

void SETPAPERSIZE(print::PRINTINGDEVICE& device, int length, int width) { print::setPaperSize(device, length, width); }

}  // namespace canvas
