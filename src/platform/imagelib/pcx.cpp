/*
 * Turns PCX bytes into a QImage. looksLikePcx checks the fixed 128-byte header. decodePcx reads
 * the size and depth from it and refuses a picture the data could never fill, all before
 * allocating, then builds the colour table. LineReader then expands each stored line (all planes
 * of one row), and the loop unpacks that line into the image row. Every failure returns a
 * PcxPicture whose only content is the error set by refuse.
 */
#include "imagelib/pcx.h"

#include "imagelib/dibheader.h"

#include <vector>

namespace imagelib {
namespace {

constexpr int kHeaderSize = 128;
constexpr int kPaletteSize = 769;  // the marker 12 and 256 RGB triples

// Little-endian 16-bit field; callers read only inside the 128-byte header that looksLikePcx
// guarantees.
int u16(const QByteArray& b, int at) { return uchar(b[at]) | uchar(b[at + 1]) << 8; }

PcxPicture refuse(const char* why) {
  PcxPicture p;
  p.error = QString::fromLatin1(why);
  return p;
}

// Expands the run-length stream one stored line at a time. A run may carry on
// into the next line, as some writers let it.
class LineReader {
 public:
  LineReader(const uchar* data, qsizetype size, bool rle) : data_(data), size_(size), rle_(rle) {}

  // Fills exactly `length` bytes or returns false when the data runs out. pending_ and value_ keep
  // an unfinished run for the next call. With run-length coding, a byte whose top two bits are set
  // gives a count in its low six bits (0..63) and repeats the following byte, e.g. 0xC5 0x20 gives
  // five 0x20 bytes; a count of zero writes nothing.
  bool read(uchar* line, qsizetype length) {
    qsizetype filled = 0;
    while (filled < length) {
      if (pending_ > 0) {
        const qsizetype n = std::min<qsizetype>(pending_, length - filled);
        std::fill(line + filled, line + filled + n, value_);
        filled += n;
        pending_ -= int(n);
        continue;
      }
      if (pos_ >= size_) return false;
      const uchar c = data_[pos_++];
      // In a raw stream every byte, even one of 0xC0 or more, is a pixel byte.
      if (rle_ && (c & 0xC0) == 0xC0) {
        if (pos_ >= size_) return false;
        pending_ = c & 0x3F;
        value_ = data_[pos_++];
      } else {
        line[filled++] = c;
      }
    }
    return true;
  }

 private:
  const uchar* data_;
  qsizetype size_;
  bool rle_;
  qsizetype pos_ = 0;
  int pending_ = 0;
  uchar value_ = 0;
};

}  // namespace

bool looksLikePcx(const QByteArray& bytes) {
  if (bytes.size() < kHeaderSize) return false;
  const uchar maker = uchar(bytes[0]), version = uchar(bytes[1]), encoding = uchar(bytes[2]);
  const bool knownVersion = version == 0 || version == 2 || version == 3 || version == 4 || version == 5;
  return maker == 0x0A && knownVersion && encoding <= 1;
}

PcxPicture decodePcx(const QByteArray& bytes) {
  if (!looksLikePcx(bytes)) return refuse("not a PCX header");
  const int bits = uchar(bytes[3]);
  const int planes = uchar(bytes[65]);
  const int xmin = u16(bytes, 4), ymin = u16(bytes, 6), xmax = u16(bytes, 8), ymax = u16(bytes, 10);
  const int lineBytes = u16(bytes, 66);
  if (xmax < xmin || ymax < ymin) return refuse("empty picture");
  const int width = xmax - xmin + 1, height = ymax - ymin + 1;
  // The sides come from 16-bit fields, so the product is taken in 64 bits before it is compared.
  if (width > kMaxSide || height > kMaxSide || qint64(width) * height > kMaxPixels) return refuse("picture too large");

  int depth = 0;
  if (bits == 1 && planes == 1) depth = 1;
  else if ((bits == 1 && planes == 4) || (bits == 4 && planes == 1)) depth = 4;
  else if (bits == 8 && planes == 1) depth = 8;
  else if (bits == 8 && planes == 3) depth = 24;
  else return refuse("unsupported depth");
  // Each plane's stored line must hold the width in bits: for example, 100 pixels at 1 bit need
  // lineBytes of at least 13.
  if (qint64(lineBytes) * 8 < qint64(width) * bits) return refuse("line shorter than the width");

  // An 8-bit picture keeps its palette after the pixel data.
  qsizetype dataEnd = bytes.size();
  bool ownPalette = false;
  // The trailing palette counts only when the byte 769 from the end is 12; otherwise all bytes
  // after the header are pixel data and the picture is grey.
  if (depth == 8 && bytes.size() >= kHeaderSize + kPaletteSize &&
      uchar(bytes[bytes.size() - kPaletteSize]) == 12) {
    dataEnd = bytes.size() - kPaletteSize;
    ownPalette = true;
  }
  const qsizetype dataSize = dataEnd - kHeaderSize;
  // The bytes of every plane of every row, as the header describes them.
  const qint64 needed = qint64(lineBytes) * planes * height;
  const bool rle = bytes[2] == 1;
  // Two bytes of run-length data give at most 63 bytes; more than that cannot be there.
  if (needed > (rle ? qint64(dataSize) * 32 + 63 : qint64(dataSize))) return refuse("data shorter than the header claims");

  PcxPicture out;
  out.bitCount = depth;
  QImage image;
  if (depth == 1) {
    image = QImage(width, height, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  } else if (depth == 24) {
    image = QImage(width, height, QImage::Format_RGB32);
  } else {
    image = QImage(width, height, QImage::Format_Indexed8);
    QList<QRgb> table;
    if (depth == 4) {
      // A 4-bit picture takes its 16 colours from the header, starting at byte 16.
      for (int i = 0; i < 16; ++i)
        table << qRgb(uchar(bytes[16 + 3 * i]), uchar(bytes[17 + 3 * i]), uchar(bytes[18 + 3 * i]));
    } else if (ownPalette) {
      // Skips the marker byte to the first RGB triple.
      const qsizetype p = bytes.size() - kPaletteSize + 1;
      for (int i = 0; i < 256; ++i)
        table << qRgb(uchar(bytes[p + 3 * i]), uchar(bytes[p + 3 * i + 1]), uchar(bytes[p + 3 * i + 2]));
    } else {
      for (int i = 0; i < 256; ++i) table << qRgb(i, i, i);  // no palette: a grey picture
    }
    image.setColorTable(table);
  }
  if (image.isNull()) return refuse("out of memory");

  LineReader reader(reinterpret_cast<const uchar*>(bytes.constData()) + kHeaderSize, dataSize, rle);
  // One stored row holds its planes one after another, lineBytes each.
  std::vector<uchar> line(size_t(lineBytes) * planes);
  for (int y = 0; y < height; ++y) {
    if (!reader.read(line.data(), qsizetype(line.size()))) return refuse("data ends before the last row");
    uchar* row = image.scanLine(y);
    const uchar* src = line.data();
    if (depth == 1) {
      std::copy(src, src + (width + 7) / 8, row);
    } else if (depth == 8) {
      std::copy(src, src + width, row);
    } else if (depth == 4 && planes == 1) {
      // High nibble first: x = 3 reads the low nibble of src[1].
      for (int x = 0; x < width; ++x) row[x] = (x & 1) ? (src[x / 2] & 0x0F) : (src[x / 2] >> 4);
    } else if (depth == 4) {
      for (int x = 0; x < width; ++x) {
        const int bit = 7 - (x & 7);
        uchar v = 0;
        // Plane p gives bit p of the index: a set bit in planes 0 and 2 makes index 5.
        for (int p = 0; p < 4; ++p) v |= ((src[p * lineBytes + x / 8] >> bit) & 1) << p;
        row[x] = v;
      }
    } else {
      auto* px = reinterpret_cast<QRgb*>(row);
      // Red, green and blue planes stand lineBytes apart in the stored row.
      for (int x = 0; x < width; ++x) px[x] = qRgb(src[x], src[lineBytes + x], src[2 * lineBytes + x]);
    }
  }
  out.image = image;
  return out;
}

}  // namespace imagelib
