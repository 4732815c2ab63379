#pragma once
// The printer's sheet set from a form's paper size.

namespace print {
class PRINTINGDEVICE;
}

namespace canvas {

// Sets the printer's sheet to `length` by `width` tenths of a millimetre: legal
// paper for 8.5 x 14 inches either way round, otherwise a custom size.
void SETPAPERSIZE(print::PRINTINGDEVICE& device, int length, int width);

}  // namespace canvas
