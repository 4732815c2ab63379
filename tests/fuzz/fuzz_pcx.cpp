// libFuzzer target: the PCX reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "imagelib/pcx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const imagelib::PcxPicture picture = imagelib::decodePcx(bytes);
  if (!picture.image.isNull()) {
    // Every row must be there to read.
    volatile QRgb last = picture.image.pixel(picture.image.width() - 1, picture.image.height() - 1);
    (void)last;
  }
  return 0;
}
