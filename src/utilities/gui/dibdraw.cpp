#include "utilities/gui/dibdraw.h"

#include <QPainter>
#include <QtEndian>
#include <limits>

#include "imagelib/dibheader.h"
#include "imagelib/imagelib.h"
#include "utilities/value.h"

namespace utilities {

namespace {

// Locks the block for the life of the object.
struct Locked {
  explicit Locked(twain::HGLOBAL h) : h(h), p(static_cast<const uchar*>(twain::GlobalLock(h))) {}
  ~Locked() {
    if (p) twain::GlobalUnlock(h);
  }
  qsizetype size() const { return qsizetype(twain::GlobalSize(h)); }
  twain::HGLOBAL h;
  const uchar* p;
};

}  // namespace

const uchar* PTRADD(const uchar* address, quint64 bytes) {
  if (bytes > std::numeric_limits<quintptr>::max() - quintptr(address)) throw NumericOverflow("address overflow");
  return address + bytes;
}

const uchar* DIBBITSPTR(const uchar* dib) {
  const quint32 headerSize = qFromLittleEndian<quint32>(dib);
  // The colour table's size needs only the header; the block is at least that long.
  const quint64 table = imagelib::DIBCOLORTABLESIZE(dib, qsizetype(headerSize));
  return PTRADD(PTRADD(dib, headerSize), table);
}

QList<QRgb> DIBCREATEPALETTE(twain::HGLOBAL dib) {
  Locked block(dib);
  if (!block.p || block.size() < 40) return {};
  const quint32 n = imagelib::DIBCOLORCOUNT(block.p, block.size());
  if (n == 0) return {};
  if (n > 65535) throw NumericOverflow("palette entry count");
  const quint32 headerSize = qFromLittleEndian<quint32>(block.p);
  const int entry = headerSize == 12 ? 3 : 4;
  QList<QRgb> palette;
  palette.reserve(n);
  for (quint32 k = 0; k < n; ++k) {
    const qsizetype at = qsizetype(headerSize) + qsizetype(k) * entry;
    if (at + 3 > block.size()) break;  // a lying colour count ends at the block's end
    palette.append(qRgb(block.p[at + 2], block.p[at + 1], block.p[at]));
  }
  return palette;
}

bool DIBDRAW(QPainter& dc, twain::HGLOBAL dib, int x, int y, const QList<QRgb>*, quint32 width, quint32 height) {
  if (width > quint32(std::numeric_limits<qint32>::max()) || height > quint32(std::numeric_limits<qint32>::max()))
    throw NumericOverflow("DIB size");
  Locked block(dib);
  if (!block.p) return false;
  const imagelib::Handle picture =
      imagelib::createFromPackedDib(QByteArray::fromRawData(reinterpret_cast<const char*>(block.p), block.size()));
  if (!picture) return false;
  // The image library stores rows top-down whatever the DIB's row order, so a
  // top-down DIB comes out upright at its natural size.
  const QImage image = imagelib::image(picture);
  imagelib::deleteImage(picture);
  dc.save();
  dc.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (width == 0 || height == 0)
    dc.drawImage(QPoint(x, y), image);
  else
    dc.drawImage(QRect(x, y, int(width), int(height)), image);
  dc.restore();
  return true;
}

}  // namespace utilities
