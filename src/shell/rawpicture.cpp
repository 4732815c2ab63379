/*
 * Writes the size header and then the RGB32 rows; rawPicture checks that header against the data's
 * length.
 */
#include "shell/rawpicture.h"

#include <cstring>

namespace shell {

QByteArray rawPictureData(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  const quint32 size[2] = {quint32(rgb.width()), quint32(rgb.height())};
  QByteArray data(reinterpret_cast<const char*>(size), sizeof size);
  // Each row adds width times 4 bytes, leaving out any padding the scan lines carry.
  for (int y = 0; y < rgb.height(); ++y) data.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 4);
  return data;
}

QImage rawPicture(const QByteArray& data) {
  quint32 size[2] = {0, 0};
  if (data.size() < qsizetype(sizeof size)) return {};
  std::memcpy(size, data.constData(), sizeof size);
  // A 332 x 506 picture needs exactly 8 + 671,968 bytes.
  if (size[0] == 0 || size[1] == 0 || size[0] > 4096 || size[1] > 4096 ||
      data.size() != qsizetype(sizeof size + qsizetype(size[0]) * size[1] * 4))
    return {};
  // The pixels are read where they lie; the copy that is kept is the caller's.
  return QImage(reinterpret_cast<const uchar*>(data.constData()) + sizeof size, int(size[0]), int(size[1]),
                int(size[0]) * 4, QImage::Format_RGB32);
}

}  // namespace shell
