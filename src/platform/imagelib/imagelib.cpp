/*
 * Keeps every loaded or made picture in one process-wide map under nonzero handles; each public
 * function looks up its handle and gives 0, false or empty for an unknown one. Pictures come in
 * through the create functions, which check the size a header states against pixel, side and
 * memory limits before decoding, and store the pixels as a QImage in the format of the picture's
 * depth. Pixel edits other than crops, quarter turns and clipboard pastes go through edit32 and
 * leave a 32-bit picture. Every change clears the cached packed DIB, which info, infoSize, bits
 * and BMP encoding rebuild on demand, and a draw honours alpha only on a picture marked
 * transparent.
 */
#include "imagelib/imagelib.h"

#include "files/datafolder.h"
#include "imagelib/dibheader.h"
#include "imagelib/exif.h"
#include "imagelib/pcx.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>
#include <QPainter>
#include <QSaveFile>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace imagelib {
namespace {

// Files beyond this size are refused unread.
constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;
// The start of a file read first, enough for any header we read a size from.
constexpr qint64 kHeadBytes = 256 * 1024;
// The widest pixel a decoder may hand over (16 bits a channel, with alpha).
constexpr qint64 kWidestPixelBytes = 8;

// One stored picture. Every change to `img` must clear `dib` (replaceImage does this), or
// packedDib hands back the rows of the old image.
struct Picture {
  QImage img;  // Format_Mono at 1 bit, Indexed8 at 4 and 8, RGB32 at 24, ARGB32 at 32
  int bitCount = 24;
  // Turns smooth scaling off in the draw functions.
  bool useGdi = false;
  bool transparent = false;
  bool hasBackground = false;
  uchar background[4] = {0, 0, 0, 0};
  Exif exif;
  QByteArray dib;  // packed DIB, built on demand, dropped on every change
  // The opaque image a draw shows, kept while `img` is unchanged, so that a picture drawn
  // into many copies is converted once and is one image to the device.
  mutable QImage opaque;
  // The cacheKey of the `img` that `opaque` was made from; a different key means `img` has changed
  // since.
  mutable qint64 opaqueOf = 0;
};

std::unordered_map<Handle, std::unique_ptr<Picture>>& pictures() {
  static std::unordered_map<Handle, std::unique_ptr<Picture>> all;
  return all;
}

Picture* find(Handle h) {
  if (h == 0) return nullptr;
  auto& all = pictures();
  const auto it = all.find(h);
  return it == all.end() ? nullptr : it->second.get();
}

// Counts up from the last handle given, skipping 0 and any handle still in use, so the next call
// does not hand out a handle just freed.
Handle adopt(std::unique_ptr<Picture> p) {
  static Handle next = 1;
  auto& all = pictures();
  while (next == 0 || all.count(next)) ++next;
  const Handle h = next++;
  all.emplace(h, std::move(p));
  return h;
}

qint64& memoryLimit() {
  // By default 256 MiB, kMaxPixels at 4 bytes a pixel, so at 32 bits the pixel limit and the
  // memory limit agree.
  static qint64 limit = kMaxPixels * 4;
  return limit;
}

// A picture of that size may be made at `depth` bits (32 when the depth is not yet known).
bool sizeAllowed(qint64 w, qint64 h, int depth = 32) {
  // For example, 8000 × 8000 at 32 bits is 64,000,000 pixels and 256,000,000 bytes, within both
  // default limits. The + 7 rounds the bytes of 1-bit rows up.
  return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels &&
         (w * h * depth + 7) / 8 <= memoryLimit();
}

QString& lastError() {
  static QString text;
  return text;
}

// The size a picture's header states, read without decoding it; invalid when
// the bytes are not the start of a picture we read.
QSize declaredSize(const QByteArray& head) {
  const auto* d = reinterpret_cast<const uchar*>(head.constData());
  auto u16 = [d](int at) { return int(d[at] | d[at + 1] << 8); };
  auto i32 = [d](int at) { return std::int32_t(std::uint32_t(d[at]) | std::uint32_t(d[at + 1]) << 8 |
                                               std::uint32_t(d[at + 2]) << 16 | std::uint32_t(d[at + 3]) << 24); };
  // After the 14-byte file header comes the DIB header, whose size sits at 14. A 12-byte core
  // header holds a 16-bit width and height at 18 and 20; larger headers hold 32-bit ones at 18 and
  // 22, with the height negative for top-down rows.
  if (head.startsWith("BM") && head.size() >= 26) {
    if (i32(14) == 12) return {u16(18), u16(20)};
    if (head.size() < 26 + 4) return {};
    const qint64 h = std::abs(qint64(i32(22)));
    return {i32(18), int(std::min<qint64>(h, INT_MAX))};
  }
  // PCX stores inclusive corner coordinates, so a picture running from 0 to 639 is 640 wide.
  if (looksLikePcx(head)) return {u16(8) - u16(4) + 1, u16(10) - u16(6) + 1};
  // For other formats Qt's reader reports the size from the header alone; the size is invalid when
  // no plugin knows the bytes.
  QBuffer buffer;
  buffer.setData(head);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return reader.size();
}

// Records why a picture of `size` is refused when it is beyond the limits; TRUE then.
bool refusedForSize(const QSize& size, const QString& fileName) {
  // An invalid or empty size is not refused here; the decoder decides on such bytes later.
  if (!size.isValid() || size.isEmpty() || sizeAllowed(size.width(), size.height())) return false;
  const QLocale c(QLocale::English, QLocale::UnitedStates);
  const QString what = fileName.isEmpty() ? QStringLiteral("The picture")
                                          : QStringLiteral("The picture \"%1\"").arg(QDir::toNativeSeparators(fileName));
  // The limits reported are the smaller of the pixel limit and what the memory limit allows at 4
  // bytes a pixel. By default that is 67,108,864 pixels, shown as 64 megapixels.
  lastError() = QStringLiteral("%1 is %2 \u00D7 %3 pixels, too large to be used: a picture may have at most %4 pixels "
                               "(%5 megapixels) and be at most %6 pixels wide or high.")
                    .arg(what, c.toString(size.width()), c.toString(size.height()),
                         c.toString(qint64(std::min<qint64>(kMaxPixels, memoryLimit() / 4))),
                         c.toString(std::min<qint64>(kMaxPixels, memoryLimit() / 4) >> 20), c.toString(kMaxSide));
  return true;
}

bool paletteHasAlpha(const QImage& img) {
  const auto table = img.colorTable();
  return std::any_of(table.begin(), table.end(), [](QRgb c) { return qAlpha(c) < 255; });
}

// The sixteen colours of the standard VGA palette, for 4-bit copies.
QList<QRgb> vgaPalette() {
  static const QRgb colours[16] = {
      qRgb(0, 0, 0),     qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),   qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
  return QList<QRgb>(std::begin(colours), std::end(colours));
}

// An indexed picture of 16 colours or fewer counts as 4 bits, the depth packedDib and the BMP
// encoder then use for it.
int naturalDepth(const QImage& img) {
  switch (img.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return 1;
    case QImage::Format_Indexed8: return img.colorCount() <= 16 ? 4 : 8;
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16: return 8;
    default: return img.hasAlphaChannel() ? 32 : 24;
  }
}

// The picture in the storage format of `depth`; null when it cannot be made.
QImage toDepth(const QImage& src, int depth) {
  if (src.isNull()) return {};
  switch (depth) {
    case 1: {
      if (src.format() == QImage::Format_Mono) return src;
      if (src.format() == QImage::Format_MonoLSB) return src.convertToFormat(QImage::Format_Mono);
      // Any other format is thresholded to two colours.
      QImage m = src.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
      return m;
    }
    case 4:
    case 8: {
      // An indexed picture whose table already fits the depth is kept as it is, table included.
      if (src.format() == QImage::Format_Indexed8 && src.colorCount() <= (depth == 4 ? 16 : 256)) return src;
      // Grey bytes are copied straight across as indices into a 0–255 grey table, so no dithering
      // alters their values.
      if (src.format() == QImage::Format_Grayscale8 && depth == 8) {
        QImage out(src.size(), QImage::Format_Indexed8);
        if (out.isNull()) return {};
        QList<QRgb> grey;
        for (int i = 0; i < 256; ++i) grey << qRgb(i, i, i);
        out.setColorTable(grey);
        for (int y = 0; y < src.height(); ++y) std::copy_n(src.constScanLine(y), src.width(), out.scanLine(y));
        out.setDotsPerMeterX(src.dotsPerMeterX());
        out.setDotsPerMeterY(src.dotsPerMeterY());
        return out;
      }
      if (src.format() == QImage::Format_Mono || src.format() == QImage::Format_MonoLSB)
        return src.convertToFormat(QImage::Format_Indexed8);
      // At 4 bits the colours are mapped onto the fixed VGA table, so every index fits 4 bits; at
      // 8 bits Qt picks up to 256 colours.
      if (depth == 4) return src.convertToFormat(QImage::Format_Indexed8, vgaPalette(), Qt::ThresholdDither);
      return src.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    }
    case 24: return src.convertToFormat(QImage::Format_RGB32);
    case 32: return src.convertToFormat(QImage::Format_ARGB32);
    default: return {};
  }
}

// A depth of 0 picks the natural depth. The size is checked at the target depth before any
// conversion allocates. Transparency is judged on the source, so an alpha source that is stored as
// 32 bits is marked transparent.
std::unique_ptr<Picture> makePicture(const QImage& img, int depth) {
  if (img.isNull()) return nullptr;
  auto p = std::make_unique<Picture>();
  p->bitCount = depth > 0 ? depth : naturalDepth(img);
  if (!sizeAllowed(img.width(), img.height(), p->bitCount)) return nullptr;
  p->img = toDepth(img, p->bitCount);
  if (p->img.isNull()) return nullptr;
  p->transparent = img.hasAlphaChannel() || (img.format() == QImage::Format_Indexed8 && paletteHasAlpha(img));
  return p;
}

// Replaces the content, keeping the picture's attributes.
void replaceImage(Picture& p, const QImage& img, int depth) {
  // The opaque cache needs no reset here: it follows img's cacheKey on its own.
  p.img = img;
  p.bitCount = depth;
  p.dib.clear();
}

void put16(QByteArray& b, int at, quint16 v) {
  b[at] = char(v & 0xFF);
  b[at + 1] = char(v >> 8);
}
void put32(QByteArray& b, int at, quint32 v) {
  for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// Builds a 40-byte info header with a positive height, no compression and a 2-, 16- or 256-entry
// table in blue, green, red, zero order, followed by the rows. For example, 10 × 2 pixels at 8
// bits give 12-byte rows, rows starting at 40 + 1024 = 1064, and 1088 bytes in all.
const QByteArray& packedDib(Picture& p) {
  if (!p.dib.isEmpty()) return p.dib;
  const int w = p.img.width(), h = p.img.height(), bits = p.bitCount;
  const int colours = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
  const qsizetype row = qsizetype(dibRowBytes(w, bits));
  const qsizetype offset = 40 + colours * 4;
  QByteArray dib(offset + row * h, '\0');
  put32(dib, 0, 40);
  put32(dib, 4, quint32(w));
  put32(dib, 8, quint32(h));
  put16(dib, 12, 1);
  put16(dib, 14, quint16(bits));
  put32(dib, 16, BI_RGB);
  put32(dib, 20, quint32(row * h));
  put32(dib, 24, quint32(std::max(0, p.img.dotsPerMeterX())));
  put32(dib, 28, quint32(std::max(0, p.img.dotsPerMeterY())));
  const auto table = p.img.colorTable();
  for (int i = 0; i < colours && i < table.size(); ++i) {
    dib[40 + 4 * i] = char(qBlue(table[i]));
    dib[41 + 4 * i] = char(qGreen(table[i]));
    dib[42 + 4 * i] = char(qRed(table[i]));
  }
  for (int y = 0; y < h; ++y) {
    const uchar* src = p.img.constScanLine(y);
    // Image row y lands at stored row h - 1 - y, because a positive height stores the bottom row
    // first.
    uchar* dst = reinterpret_cast<uchar*>(dib.data()) + offset + qsizetype(h - 1 - y) * row;
    switch (bits) {
      case 1: std::copy_n(src, (w + 7) / 8, dst); break;
      case 4:
        // Two pixels share a byte, the even one in the high nibble; the buffer starts zeroed, so
        // OR-ing fills it in.
        for (int x = 0; x < w; ++x) dst[x / 2] |= (x & 1) ? (src[x] & 0x0F) : uchar((src[x] & 0x0F) << 4);
        break;
      case 8: std::copy_n(src, w, dst); break;
      // 24 and 32 bits store each pixel as blue, green, red, plus alpha at 32, read from the RGB32
      // or ARGB32 words as QRgb.
      default: {
        const auto* px = reinterpret_cast<const QRgb*>(src);
        for (int x = 0; x < w; ++x) {
          *dst++ = uchar(qBlue(px[x]));
          *dst++ = uchar(qGreen(px[x]));
          *dst++ = uchar(qRed(px[x]));
          if (bits == 32) *dst++ = uchar(qAlpha(px[x]));
        }
      }
    }
  }
  p.dib = dib;
  return p.dib;
}

QImage readWithQt(const QByteArray& bytes, const QByteArray& format = {}) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  // Qt's own allocation limit would refuse pictures well within ours.
  const int neededMb = int((kMaxPixels * kWidestPixelBytes) >> 20) + 1;
  if (QImageReader::allocationLimit() < neededMb) QImageReader::setAllocationLimit(neededMb);
  QImageReader reader(&buffer, format);
  // Shown the way up the camera's orientation tag says, as every viewer shows it.
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  // A picture that is too large is refused from its header before decoding; an unknown size is
  // left to read().
  if (size.isValid() && !sizeAllowed(size.width(), size.height())) return {};
  QImage img;
  if (!reader.read(&img)) return {};
  return img;
}

// A BMP file: our header check first, so a lying header never reaches the decoder.
Handle loadBmp(const QByteArray& bytes) {
  // The file must hold its 14-byte file header and at least a 12-byte core header. offBits is the
  // file offset of the pixel rows, passed on relative to the DIB.
  if (bytes.size() < 14 + 12) return 0;
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  const std::uint32_t offBits = data[10] | data[11] << 8 | data[12] << 16 | std::uint32_t(data[13]) << 24;
  if (offBits < 14 || offBits > std::uint32_t(bytes.size())) return 0;
  DibHeader header;
  if (!readDibHeader(data + 14, bytes.size() - 14, header, std::int64_t(offBits) - 14)) return 0;
  QImage img = readWithQt(bytes, "BMP");
  // A decoded picture whose dimensions differ from the checked header is refused.
  if (img.isNull() || img.width() != header.width || img.height() != std::abs(header.height)) return 0;
  if (header.bitCount == 1 && img.format() == QImage::Format_Mono && img.colorCount() == 2) {
    // The decoder may put the darker colour first; keep the file's own order so
    // the packed view repeats the file's palette and rows.
    const qsizetype at = 14 + header.headerSize + header.maskBytes;
    const qsizetype step = header.core() ? 3 : 4;
    if (at + 2 * step <= bytes.size()) {
      const QRgb first = qRgb(data[at + 2], data[at + 1], data[at]);
      const QRgb second = qRgb(data[at + step + 2], data[at + step + 1], data[at + step]);
      // When the decoder has swapped the two entries, inverting flips every index between 0 and 1,
      // and restoring the file's order keeps every pixel's colour.
      if (first != second && img.color(0) == second && img.color(1) == first) {
        img.invertPixels();
        img.setColorTable({first, second});
      }
    }
  }
  int depth = header.bitCount;
  // 16-bit rows are stored as 24 bits, since no 16-bit storage format is used.
  if (depth == 16) depth = 24;
  auto p = makePicture(img, depth);
  return p ? adopt(std::move(p)) : 0;
}

// Red is in the low byte, then green, then blue: 0x0000FF is pure red.
QColor fromColorRef(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// What a draw shows: alpha counts only on a picture marked transparent.
QImage drawable(const Picture& p) {
  // On a picture not marked transparent, an alpha-carrying image is drawn as RGB32. The conversion
  // is cached and redone only after img changes.
  if (p.transparent) return p.img;
  if (p.img.hasAlphaChannel() || (p.img.format() == QImage::Format_Indexed8 && paletteHasAlpha(p.img))) {
    if (p.opaqueOf != p.img.cacheKey() || p.opaque.isNull()) {
      p.opaque = p.img.convertToFormat(QImage::Format_RGB32);
      p.opaqueOf = p.img.cacheKey();
    }
    return p.opaque;
  }
  return p.img;
}

// Runs `change` on an ARGB32 copy and stores its result as 32 bits, so every edit through here
// turns a 1-, 4-, 8- or 24-bit picture into a 32-bit one. On any failure the picture is left
// untouched.
bool edit32(Picture& p, const std::function<QImage(const QImage&)>& change) {
  if (!sizeAllowed(p.img.width(), p.img.height(), 32)) return false;
  const QImage src = p.img.format() == QImage::Format_ARGB32 ? p.img : p.img.convertToFormat(QImage::Format_ARGB32);
  if (src.isNull()) return false;
  QImage out = change(src);
  if (out.isNull() || !sizeAllowed(out.width(), out.height())) return false;
  if (out.format() != QImage::Format_ARGB32) out = out.convertToFormat(QImage::Format_ARGB32);
  if (out.isNull()) return false;
  replaceImage(p, out, 32);
  return true;
}

// `f` is evaluated once for each value 0–255 into a clamped table, which is then applied to red,
// green and blue, while alpha stays. Inversion, for instance, maps 0 to 255.
bool mapChannels(Handle h, const std::function<int(int)>& f) {
  Picture* p = find(h);
  if (!p) return false;
  uchar lut[256];
  for (int i = 0; i < 256; ++i) lut[i] = uchar(std::clamp(f(i), 0, 255));
  return edit32(*p, [&](const QImage& src) {
    QImage out = src;
    for (int y = 0; y < out.height(); ++y) {
      auto* px = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < out.width(); ++x)
        px[x] = qRgba(lut[qRed(px[x])], lut[qGreen(px[x])], lut[qBlue(px[x])], qAlpha(px[x]));
    }
    return out;
  });
}

// ---- resampling with a chosen kernel, one axis at a time
using Kernel = double (*)(double t, double radius);

double boxKernel(double t, double r) { return (t >= -r && t < r) ? 1.0 : 0.0; }
// exp(-2t²) gives weight 1 at the centre and about 0.135 at t = 1.
double gaussianKernel(double t, double r) { return std::abs(t) <= r ? std::exp(-2.0 * t * t) : 0.0; }
// A sinc shaped by a Hamming window; t = 0 returns 1 rather than dividing 0 by 0, and its side
// lobes give negative weights.
double hammingKernel(double t, double r) {
  if (std::abs(t) >= r) return 0.0;
  if (t == 0.0) return 1.0;
  const double x = M_PI * t;
  return std::sin(x) / x * (0.54 + 0.46 * std::cos(M_PI * t / r));
}

struct Contribution {
  int first = 0;
  std::vector<double> weights;
};

std::vector<Contribution> contributions(int srcSize, int dstSize, Kernel kernel, double radius) {
  const double scale = double(dstSize) / srcSize;
  // When shrinking, the kernel is widened by the reduction factor so every source pixel
  // contributes; when enlarging, it keeps its own radius.
  const double widen = scale < 1.0 ? 1.0 / scale : 1.0;
  const double support = std::max(radius * widen, 0.5);
  std::vector<Contribution> out(dstSize);
  for (int i = 0; i < dstSize; ++i) {
    const double centre = (i + 0.5) / scale;
    const int first = std::max(0, int(std::floor(centre - support)));
    const int last = std::min(srcSize - 1, int(std::ceil(centre + support)));
    Contribution c;
    c.first = first;
    double sum = 0;
    for (int s = first; s <= last; ++s) {
      const double w = kernel((s + 0.5 - centre) / widen, radius);
      c.weights.push_back(w);
      sum += w;
    }
    if (sum == 0.0) {  // a kernel too narrow to reach a pixel: take the nearest
      c.first = std::clamp(int(centre), 0, srcSize - 1);
      c.weights.assign(1, 1.0);
    } else {
      // Normalising makes the weights sum to 1, so flat areas keep their brightness.
      for (double& w : c.weights) w /= sum;
    }
    out[i] = std::move(c);
  }
  return out;
}

QImage resample(const QImage& src, int w, int h, Kernel kernel, double radius) {
  const auto cols = contributions(src.width(), w, kernel, radius);
  const auto rows = contributions(src.height(), h, kernel, radius);
  // Horizontal pass into doubles, then the vertical pass.
  std::vector<double> mid(size_t(w) * src.height() * 4);
  for (int y = 0; y < src.height(); ++y) {
    const auto* px = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      double acc[4] = {0, 0, 0, 0};
      const Contribution& c = cols[x];
      for (size_t k = 0; k < c.weights.size(); ++k) {
        const QRgb v = px[c.first + int(k)];
        acc[0] += c.weights[k] * qRed(v);
        acc[1] += c.weights[k] * qGreen(v);
        acc[2] += c.weights[k] * qBlue(v);
        acc[3] += c.weights[k] * qAlpha(v);
      }
      std::copy_n(acc, 4, &mid[(size_t(y) * w + x) * 4]);
    }
  }
  QImage out(w, h, QImage::Format_ARGB32);
  if (out.isNull()) return {};
  for (int y = 0; y < h; ++y) {
    auto* px = reinterpret_cast<QRgb*>(out.scanLine(y));
    const Contribution& c = rows[y];
    for (int x = 0; x < w; ++x) {
      double acc[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < c.weights.size(); ++k) {
        const double* m = &mid[(size_t(c.first + int(k)) * w + x) * 4];
        for (int ch = 0; ch < 4; ++ch) acc[ch] += c.weights[k] * m[ch];
      }
      // Rounding and clamping are needed because negative Hamming weights can push a sum outside
      // 0–255.
      auto ch = [&](int i) { return std::clamp(int(std::lround(acc[i])), 0, 255); };
      px[x] = qRgba(ch(0), ch(1), ch(2), ch(3));
    }
  }
  return out;
}

bool resizeWith(Handle h, int w, int hgt, Kernel kernel, double radius, double defaultRadius) {
  Picture* p = find(h);
  if (!p || !sizeAllowed(w, hgt)) return false;
  // A radius of 0 or less, NaN or infinity uses the kernel's default; larger radii are capped at
  // 64.
  const double r = radius > 0 && std::isfinite(radius) ? std::min(radius, 64.0) : defaultRadius;
  return edit32(*p, [&](const QImage& src) { return resample(src, w, hgt, kernel, r); });
}

QByteArray qtEncode(const QImage& img, const QByteArray& format) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(img)) return {};
  return out;
}

}  // namespace

// ---- making and freeing

QString lastLoadError() { return lastError(); }

// A name that does not exist as given is looked up through files::resolve.
Handle createFromFile(const QString& fileName) {
  lastError().clear();
  if (fileName.isEmpty()) return 0;
  const QString path = QFileInfo::exists(fileName) ? fileName : files::resolve(fileName);
  const QFileInfo info(path);
  if (!info.isFile()) return 0;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  // A picture beyond the limits is refused by its header, before its pixels are read.
  const QByteArray head = file.read(kHeadBytes);
  if (refusedForSize(declaredSize(head), path)) return 0;
  // Files over 512 MiB are refused without a message. The header check runs first, so a picture
  // that is too large is reported as such.
  if (info.size() > kMaxFileBytes) return 0;
  // A file no longer than kHeadBytes has already been read whole.
  if (file.atEnd()) return createFromMemory(head);
  // A large picture is read whole into one buffer, not read and then copied behind its head.
  if (!file.seek(0)) return createFromMemory(head + file.readAll());
  return createFromMemory(file.readAll());
}

Handle createFromMemory(const QByteArray& bytes) {
  lastError().clear();
  if (bytes.size() < 4) return 0;
  // The header check is repeated here for bytes that did not come from a file.
  if (refusedForSize(declaredSize(bytes.left(kHeadBytes)), QString())) return 0;
  if (bytes.startsWith("BM")) return loadBmp(bytes);
  if (looksLikePcx(bytes)) {
    const PcxPicture pcx = decodePcx(bytes);
    auto p = makePicture(pcx.image, pcx.bitCount);
    return p ? adopt(std::move(p)) : 0;
  }
  const QImage img = readWithQt(bytes);
  auto p = makePicture(img, 0);
  if (!p) return 0;
  // Only pictures decoded by Qt get EXIF data; BMP and PCX loads return before this point.
  p->exif = Exif::fromFileBytes(bytes);
  return adopt(std::move(p));
}

// Wraps the DIB in a 14-byte file header, so it passes through the same checks and decoder as a
// BMP file. The pixel offset is the one readDibHeader worked out, plus 14 for the file header.
Handle createFromPackedDib(const QByteArray& dib) {
  DibHeader header;
  if (!readDibHeader(reinterpret_cast<const uchar*>(dib.constData()), dib.size(), header)) return 0;
  QByteArray file(14, '\0');
  file[0] = 'B';
  file[1] = 'M';
  put32(file, 2, quint32(14 + dib.size()));
  put32(file, 10, quint32(14 + header.pixelOffset));
  return loadBmp(file + dib);
}

Handle createFromImage(const QImage& image) {
  auto p = makePicture(image, 0);
  return p ? adopt(std::move(p)) : 0;
}

Handle create(int width, int height, int bitCount) {
  if (!sizeAllowed(width, height, bitCount)) return 0;
  QImage img;
  switch (bitCount) {
    case 1:
      img = QImage(width, height, QImage::Format_Mono);
      // A new 1-bit picture has black at index 0 and white at 1.
      if (!img.isNull()) img.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
      break;
    case 4:
    case 8: {
      img = QImage(width, height, QImage::Format_Indexed8);
      if (img.isNull()) break;
      // 4-bit pictures get the VGA table; 8-bit ones get a grey ramp in which index i is grey
      // level i.
      QList<QRgb> table = bitCount == 4 ? vgaPalette() : QList<QRgb>();
      if (bitCount == 8)
        for (int i = 0; i < 256; ++i) table << qRgb(i, i, i);
      img.setColorTable(table);
      break;
    }
    case 24: img = QImage(width, height, QImage::Format_RGB32); break;
    case 32: img = QImage(width, height, QImage::Format_ARGB32); break;
    default: return 0;
  }
  if (img.isNull()) return 0;
  // fill(0) sets every index or pixel word to 0, which is black in each table. A 32-bit picture is
  // then refilled as opaque black, not left fully transparent.
  img.fill(0);
  if (bitCount == 32) img.fill(qRgba(0, 0, 0, 255));
  auto p = std::make_unique<Picture>();
  p->img = img;
  p->bitCount = bitCount;
  return adopt(std::move(p));
}

Handle createCopy(Handle h, int bitCount) {
  const Picture* p = find(h);
  if (!p || (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)) return 0;
  if (!sizeAllowed(p->img.width(), p->img.height(), bitCount)) return 0;
  // The copy takes every attribute with the pixels (transparency, background, EXIF, the GDI flag).
  // Its DIB is cleared because the depth may differ.
  auto copy = std::make_unique<Picture>(*p);
  copy->dib.clear();
  copy->bitCount = bitCount;
  copy->img = bitCount == p->bitCount ? p->img : toDepth(p->img, bitCount);
  if (copy->img.isNull()) return 0;
  return adopt(std::move(copy));
}

void deleteImage(Handle h) {
  if (h != 0) pictures().erase(h);
}

bool isValid(Handle h) { return find(h) != nullptr; }
// Zero or a negative value restores the default.
void setMemoryLimit(qint64 bytes) { memoryLimit() = bytes > 0 ? bytes : kMaxPixels * 4; }
int liveCount() { return int(pictures().size()); }

// ---- reading

int width(Handle h) {
  const Picture* p = find(h);
  return p ? p->img.width() : 0;
}
int height(Handle h) {
  const Picture* p = find(h);
  return p ? p->img.height() : 0;
}
int bitCount(Handle h) {
  const Picture* p = find(h);
  return p ? p->bitCount : 0;
}
// The pointer points into the picture's dib, which replaceImage clears and deleteImage frees.
const uchar* info(Handle h) {
  Picture* p = find(h);
  return p ? reinterpret_cast<const uchar*>(packedDib(*p).constData()) : nullptr;
}
qsizetype infoSize(Handle h) {
  Picture* p = find(h);
  return p ? packedDib(*p).size() : 0;
}
// The rows start after the 40-byte header and the colour table, at 1064 for an 8-bit picture.
const uchar* bits(Handle h) {
  Picture* p = find(h);
  if (!p) return nullptr;
  const QByteArray& dib = packedDib(*p);
  DibHeader header;
  readDibHeader(reinterpret_cast<const uchar*>(dib.constData()), dib.size(), header);
  return reinterpret_cast<const uchar*>(dib.constData()) + header.pixelOffset;
}
QImage image(Handle h) {
  const Picture* p = find(h);
  return p ? p->img : QImage();
}

QImage drawableImage(Handle h) {
  const Picture* p = find(h);
  return p ? drawable(*p) : QImage();
}

// ---- edits

bool rotateDeg(Handle h, double degrees, std::uint32_t colour) {
  Picture* p = find(h);
  if (!p || !std::isfinite(degrees)) return false;
  // fmod keeps the sign, so -90 becomes 270, and 720 becomes 0 and returns at once with the
  // picture untouched.
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  if (d == 0.0) return true;
  QTransform turn;
  turn.rotate(d);
  if (std::fmod(d, 90.0) == 0.0) {
    // Quarter turns move pixels exactly and keep the depth and colour table.
    QImage out = p->img.transformed(turn);
    if (out.isNull()) return false;
    if (out.format() != p->img.format()) {
      // A quarter-turned indexed image is brought back to its own format and colour table.
      out = p->bitCount == 24 || p->bitCount == 32 ? out.convertToFormat(p->img.format())
                                                   : out.convertToFormat(p->img.format(), p->img.colorTable());
    }
    if (out.isNull()) return false;
    replaceImage(*p, out, p->bitCount);
    return true;
  }
  // The turned bounds are checked before any work: a 100 × 100 picture turned by 45° needs about
  // 142 × 142.
  const QRect bounds = turn.mapRect(QRectF(p->img.rect())).toAlignedRect();
  if (!sizeAllowed(bounds.width(), bounds.height())) return false;
  return edit32(*p, [&](const QImage& src) {
    const QImage turned = src.transformed(turn, Qt::SmoothTransformation);
    QImage out(turned.size(), QImage::Format_ARGB32);
    if (out.isNull()) return QImage();
    // Corners the turned picture does not cover show the given colour.
    out.fill(fromColorRef(colour));
    QPainter painter(&out);
    painter.drawImage(0, 0, turned);
    return out;
  });
}

bool rotate(Handle h, double radians, std::uint32_t colour) {
  // Converts radians to degrees, so π/2 becomes a 90° quarter turn.
  return std::isfinite(radians) && rotateDeg(h, radians * 180.0 / M_PI, colour);
}

bool grayscale(Handle h) {
  Picture* p = find(h);
  if (!p) return false;
  return edit32(*p, [](const QImage& src) {
    QImage out = src;
    for (int y = 0; y < out.height(); ++y) {
      auto* px = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < out.width(); ++x) {
        const int g = qGray(px[x]);
        // Alpha is kept and only the colour channels become grey.
        px[x] = qRgba(g, g, g, qAlpha(px[x]));
      }
    }
    return out;
  });
}

bool invert(Handle h) { return mapChannels(h, [](int c) { return 255 - c; }); }

bool resizeBilinear(Handle h, int w, int hgt) {
  Picture* p = find(h);
  if (!p || !sizeAllowed(w, hgt)) return false;
  return edit32(*p, [&](const QImage& src) {
    // Qt's smooth scaling to exactly w × hgt, ignoring the aspect ratio.
    return src.scaled(w, hgt, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  });
}
// A filter of 0 or less selects the default radius: 0.5 for box, 1.25 for Gaussian and 1.0 for
// Hamming.
bool resizeBox(Handle h, int w, int hgt, double filter) { return resizeWith(h, w, hgt, boxKernel, filter, 0.5); }
bool resizeGaussian(Handle h, int w, int hgt, double filter) {
  return resizeWith(h, w, hgt, gaussianKernel, filter, 1.25);
}
bool resizeHamming(Handle h, int w, int hgt, double filter) {
  return resizeWith(h, w, hgt, hammingKernel, filter, 1.0);
}

bool crop(Handle h, int left, int top, int right, int bottom) {
  Picture* p = find(h);
  if (!p) return false;
  // Right and bottom are exclusive, so left 10 and right 20 give 10 columns, clipped to the
  // picture.
  const QRect area = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(p->img.rect());
  if (area.isEmpty() || right <= left || bottom <= top) return false;
  const QImage out = p->img.copy(area);
  if (out.isNull()) return false;
  // A crop keeps the depth and the colour table.
  replaceImage(*p, out, p->bitCount);
  return true;
}

bool contrast(Handle h, double factor, uchar pivot) {
  if (!std::isfinite(factor)) return false;
  // With pivot 128 and factor 2, 200 maps to 272, clamped to 255, and 100 maps to 72.
  return mapChannels(h, [&](int c) { return int(std::lround(pivot + (c - pivot) * factor)); });
}

// The amount is clamped to ±255, and the results are clamped to 0–255 by mapChannels.
bool lightness(Handle h, int amount) { return mapChannels(h, [&](int c) { return c + std::clamp(amount, -255, 255); }); }

bool intensity(Handle h, double factor, uchar offset, double gamma) {
  if (!std::isfinite(factor) || !std::isfinite(gamma) || gamma <= 0) return false;
  return mapChannels(h, [&](int c) {
    // With gamma 2, factor 1 and offset 0, 128 maps to 255 × 0.502² ≈ 64.
    return int(std::lround(offset + factor * 255.0 * std::pow(c / 255.0, gamma)));
  });
}

bool pasteSub(Handle h, Handle source, int x, int y, int alpha) {
  Picture* p = find(h);
  const Picture* s = find(source);
  if (!p || !s) return false;
  const QImage part = s->img;
  return edit32(*p, [&](const QImage& src) {
    QImage out = src;
    QPainter painter(&out);
    // An alpha of 256 pastes at full strength and 128 at half. The source's own alpha also blends,
    // and anything outside the picture is clipped.
    painter.setOpacity(std::clamp(alpha, 0, 256) / 256.0);
    painter.drawImage(x, y, part);
    return out;
  });
}

bool composite(Handle h, bool keepAlpha, const uchar* bgr, Handle background) {
  Picture* p = find(h);
  if (!p) return false;
  const Picture* back = find(background);
  const QImage backImage = back ? back->img : QImage();
  // The colour bytes come blue first; a null pointer gives white.
  const QColor fill = bgr ? QColor(bgr[2], bgr[1], bgr[0]) : QColor(Qt::white);
  const bool ok = edit32(*p, [&](const QImage& src) {
    QImage out(src.size(), QImage::Format_ARGB32);
    if (out.isNull()) return QImage();
    out.fill(fill);
    QPainter painter(&out);
    // The background picture is stretched over the whole area, then the picture is drawn over it,
    // so the result is opaque.
    if (!backImage.isNull()) painter.drawImage(out.rect(), backImage);
    painter.drawImage(0, 0, src);
    return out;
  });
  // Transparency survives only when the caller asks for it and the picture already had it.
  if (ok) p->transparent = keepAlpha && p->transparent;
  return ok;
}

bool fromClipboard(Handle h, std::uint32_t) {
  Picture* p = find(h);
  if (!p) return false;
  const QImage img = QGuiApplication::clipboard()->image();
  if (img.isNull() || !sizeAllowed(img.width(), img.height())) return false;
  // The clipboard image is stored at its natural depth.
  const int depth = naturalDepth(img);
  const QImage stored = toDepth(img, depth);
  if (stored.isNull()) return false;
  replaceImage(*p, stored, depth);
  return true;
}

bool toClipboard(Handle h) {
  const Picture* p = find(h);
  if (!p) return false;
  QGuiApplication::clipboard()->setImage(p->img);
  return true;
}

// ---- attributes

bool setUseGdi(Handle h, bool on) {
  Picture* p = find(h);
  if (!p) return false;
  p->useGdi = on;
  return true;
}
bool useGdi(Handle h) {
  const Picture* p = find(h);
  return p && p->useGdi;
}
bool setTransparent(Handle h, bool on) {
  Picture* p = find(h);
  if (!p) return false;
  p->transparent = on;
  return true;
}
bool isTransparent(Handle h) {
  const Picture* p = find(h);
  return p && p->transparent;
}
bool hasBackgroundColor(Handle h) {
  const Picture* p = find(h);
  return p && p->hasBackground;
}
bool getBackgroundColor(Handle h, uchar bgr0[4]) {
  const Picture* p = find(h);
  // The four background bytes are copied as stored, blue first.
  if (!p || !p->hasBackground || !bgr0) return false;
  std::copy_n(p->background, 4, bgr0);
  return true;
}
bool setBackgroundColor(Handle h, const uchar* bgr0) {
  Picture* p = find(h);
  if (!p) return false;
  // Setting a null colour clears the background.
  p->hasBackground = bgr0 != nullptr;
  if (bgr0) std::copy_n(bgr0, 4, p->background);
  return true;
}

// ---- drawing

bool stretchDraw(Handle h, QPainter& painter, int x, int y, int w, int hgt) {
  const Picture* p = find(h);
  if (!p || !painter.isActive() || w == 0 || hgt == 0) return false;
  // A negative extent mirrors the picture, as a stretch to a flipped rectangle does.
  QImage img = drawable(*p);
  // A negative extent mirrors the picture: x 100 with w -50 draws mirrored from x 50, 50 wide.
  if (w < 0 || hgt < 0) {
    img = img.mirrored(w < 0, hgt < 0);
    if (w < 0) x += w, w = -w;
    if (hgt < 0) y += hgt, hgt = -hgt;
  }
  painter.save();
  // With useGdi set, scaling picks the nearest pixels instead of smoothing.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, !p->useGdi);
  painter.drawImage(QRect(x, y, w, hgt), img);
  painter.restore();
  return true;
}

bool stretchExDrawBackground(Handle h, QPainter& painter, const QRect& target, const QRect& source, bool,
                             const uchar* bgr, Handle background) {
  const Picture* p = find(h);
  if (!p || !painter.isActive() || target.isEmpty()) return false;
  // An empty source means the whole picture; otherwise the source is normalised and clipped, and
  // false is returned when nothing of it lies inside.
  const QRect from = source.isEmpty() ? p->img.rect() : source.normalized().intersected(p->img.rect());
  if (from.isEmpty()) return false;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, !p->useGdi);
  // A background picture is stretched over the target first; otherwise the colour fills it; with
  // neither, nothing is drawn behind.
  if (const Picture* back = find(background)) painter.drawImage(target, drawable(*back));
  else if (bgr) painter.fillRect(target, QColor(bgr[2], bgr[1], bgr[0]));
  painter.drawImage(target, drawable(*p), from);
  painter.restore();
  return true;
}

bool show(Handle h, QPainter& painter, int x, int y) {
  const Picture* p = find(h);
  return p && stretchDraw(h, painter, x, y, p->img.width(), p->img.height());
}

bool stretch(Handle h, QPainter& painter, int x, int y, double zoom) {
  const Picture* p = find(h);
  if (!p || !std::isfinite(zoom) || zoom <= 0) return false;
  // Sizes are rounded: 101 pixels at zoom 0.5 become 51.
  return stretchDraw(h, painter, x, y, int(std::lround(p->img.width() * zoom)), int(std::lround(p->img.height() * zoom)));
}

// ---- saving

QByteArray encode(Handle h, int code) {
  Picture* p = find(h);
  if (!p) return {};
  switch (code) {
    case 0: {
      const QByteArray& dib = packedDib(*p);
      QByteArray file(14, '\0');
      file[0] = 'B';
      file[1] = 'M';
      put32(file, 2, quint32(14 + dib.size()));
      // The offset is the file header, the 40-byte header and the table: 14 + 40 + 1024 = 1078 at
      // 8 bits.
      put32(file, 10, quint32(14 + 40 + DIBCOLORTABLESIZE(dib)));
      return file + dib;
    }
    // ICO keeps alpha and JPEG drops it. PNG and TIFF use the drawn image, so alpha is written
    // only for pictures marked transparent.
    case 1: return qtEncode(p->img.convertToFormat(QImage::Format_ARGB32), "ICO");
    case 2: return qtEncode(p->img.convertToFormat(QImage::Format_RGB32), "JPEG");
    case 13: return qtEncode(drawable(*p), "PNG");
    case 18: return qtEncode(drawable(*p), "TIFF");
    default: return {};
  }
}

bool save(Handle h, const QString& fileName, int code) {
  if (fileName.isEmpty()) return false;
  const QByteArray bytes = encode(h, code);
  if (bytes.isEmpty()) return false;
  // QSaveFile writes aside and replaces the target only on commit, so a failed write leaves any
  // existing file as it was.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool saveAs(Handle h, const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toLower();
  // An unrecognised extension saves as BMP, code 0.
  int code = 0;
  if (ext == "ico") code = 1;
  else if (ext == "jpg" || ext == "jpeg" || ext == "jpe") code = 2;
  else if (ext == "png") code = 13;
  else if (ext == "tif" || ext == "tiff") code = 18;
  else if (ext == "pcx") code = 10;
  else if (ext == "gif") code = 25;
  return save(h, fileName, code);
}

// ---- EXIF

int exifCount(Handle h, int model) {
  // An unknown handle gives 0 here and empty strings in the lookups below.
  const Picture* p = find(h);
  return p ? p->exif.count(model) : 0;
}
QString exifTagCommon(Handle h, const QString& name, int model) {
  const Picture* p = find(h);
  return p ? p->exif.tagCommon(name, model) : QString();
}
QString exifTagShortName(Handle h, unsigned tag, int model) {
  const Picture* p = find(h);
  return p ? p->exif.tagShortName(tag, model) : QString();
}
QString exifTagDescription(Handle h, unsigned tag, int model) {
  const Picture* p = find(h);
  return p ? p->exif.tagDescription(tag, model) : QString();
}
QString exifTagValue(Handle h, unsigned tag, int model) {
  const Picture* p = find(h);
  return p ? p->exif.tagValue(tag, model) : QString();
}

}  // namespace imagelib
