// libFuzzer target: the bitmap header reader, the colour-table helpers and the
// loading of BMP files and packed DIBs on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "imagelib/dibheader.h"
#include "imagelib/imagelib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  imagelib::DibHeader header;
  imagelib::readDibHeader(data, qsizetype(size), header);
  (void)imagelib::DIBCOLORTABLESIZE(data, qsizetype(size));
  (void)imagelib::DIBHASINFOHEADER(data, qsizetype(size));

  for (const imagelib::Handle h : {imagelib::createFromPackedDib(bytes), imagelib::createFromMemory(QByteArray("BM") + bytes)}) {
    if (!h) continue;
    // The packed view must be whole: read its last byte.
    volatile uchar last = imagelib::info(h)[imagelib::infoSize(h) - 1];
    (void)last;
    imagelib::deleteImage(h);
  }
  return 0;
}
