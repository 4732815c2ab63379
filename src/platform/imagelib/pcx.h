#pragma once
// Reader of PCX pictures: 1-bit, 4-bit (one plane of 4 bits or four planes of 1),
// 8-bit with its 256-colour palette and 24-bit (three planes), run-length encoded.
//
// The header is checked against the data before anything is allocated: a size
// beyond the library's limit, or more pixels than the data could ever expand to,
// is refused, and data that ends before the last row fails the load.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace imagelib {

struct PcxPicture {
  QImage image;      // null when the data cannot be read
  int bitCount = 0;  // 1, 4, 8 or 24: the depth the file stores
  QString error;     // why the data was refused
};

// TRUE when the bytes begin with a PCX header (maker 10, a known version, RLE or raw).
bool looksLikePcx(const QByteArray& bytes);
PcxPicture decodePcx(const QByteArray& bytes);

}  // namespace imagelib
