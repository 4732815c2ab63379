#include "canvas/papersize.h"

#include <QPageSize>
#include <QPrinter>

#include "print/printingdevice.h"

namespace canvas {

void SETPAPERSIZE(print::PRINTINGDEVICE& device, int length, int width) {
  QPrinter& printer = device.printer();
  if ((length == 2159 && width == 3556) || (length == 3556 && width == 2159)) {
    printer.setPageSize(QPageSize(QPageSize::Legal));
    return;
  }
  printer.setPageSize(QPageSize(QSizeF(width / 10.0, length / 10.0), QPageSize::Millimeter));
}

}  // namespace canvas
