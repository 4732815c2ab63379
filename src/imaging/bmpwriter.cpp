/*
 * Turns a packed DIB held in memory into a BMP file by putting the 14-byte file header in front of
 * it. dibFileOffBits works out where the pixels start. WRITEDIBBMP refuses when that is 0, and
 * otherwise writes the header and the block through a QSaveFile.
 */
#include "imaging/bmpwriter.h"

#include <QSaveFile>

namespace imaging {
namespace {

quint32 u32(const QByteArray& b, int at) {
  // Reads little-endian; past the end it yields 0, which makes a short block fail the header
  // check.
  if (at + 4 > b.size()) return 0;
  const auto* p = reinterpret_cast<const uchar*>(b.constData()) + at;
  return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

}  // namespace

quint64 dibFileOffBits(const QByteArray& dib) {
  const quint32 headerSize = u32(dib, 0);
  if (headerSize != 12 && headerSize < 40) return 0;
  if (quint64(headerSize) > quint64(dib.size())) return 0;
  const quint64 masks = (headerSize == 40 && u32(dib, 16) == imagelib::BI_BITFIELDS) ? 12 : 0;
  const quint64 inside = headerSize + masks + DIBCOLORTABLESIZE(dib);
  if (inside > quint64(dib.size())) return 0;
  // A 40-byte header with a 1024-byte colour table gives 14 + 40 + 1024 = 1078.
  return 14 + inside;
}

bool WRITEDIBBMP(const QByteArray& dib, const QString& fileName) {
  if (fileName.isEmpty()) return false;
  const quint64 offBits = dibFileOffBits(dib);
  if (offBits == 0 || quint64(dib.size()) + 14 > 0xFFFFFFFFull) return false;
  QByteArray header(14, '\0');
  header[0] = 'B';
  header[1] = 'M';
  const quint32 fileSize = quint32(dib.size() + 14);
  for (int i = 0; i < 4; ++i) {
    header[2 + i] = char((fileSize >> (8 * i)) & 0xFF);
    header[10 + i] = char((offBits >> (8 * i)) & 0xFF);
  }
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(header) != header.size() || file.write(dib) != dib.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace imaging
