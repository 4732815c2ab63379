#include "utilities/gui/tiffpages.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <tiffio.h>

#include "files/workfile.h"

namespace utilities {

namespace {

qint64 bigThreshold = qint64(0xFFFFFFFFll);

// libtiff reports through callbacks; each open file collects its first message here.
int collectError(TIFF*, void* user, const char* module, const char* fmt, va_list ap) {
  auto* text = static_cast<QString*>(user);
  if (text->isEmpty()) {
    char buffer[512];
    std::vsnprintf(buffer, sizeof buffer, fmt, ap);
    *text = QString::fromLocal8Bit(module ? module : "") + QStringLiteral(": ") + QString::fromLocal8Bit(buffer);
  }
  return 1;
}
int ignoreWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

bool isCcitt(quint16 c) { return c == COMPRESSION_CCITTFAX4 || c == COMPRESSION_CCITTFAX3 || c == COMPRESSION_CCITTRLE; }
bool isDeflate(quint16 c) { return c == COMPRESSION_ADOBE_DEFLATE || c == COMPRESSION_DEFLATE; }

enum class Kind { Bilevel, Gray, Rgb, Rgba };

// What a page is written as: a page stored bilevel stays bilevel while it holds only
// black and white, so an edited fax page keeps its compact coding.
Kind kindOf(const TiffPages::Page& page) {
  const QImage& img = page.image;
  if (img.format() == QImage::Format_Mono || img.format() == QImage::Format_MonoLSB) {
    const QList<QRgb> table = img.colorTable();
    bool blackWhite = table.size() == 2;
    for (QRgb c : table) blackWhite = blackWhite && (c == 0xFF000000u || c == 0xFFFFFFFFu);
    if (blackWhite) return Kind::Bilevel;
  }
  if (img.format() == QImage::Format_Grayscale8) return Kind::Gray;
  const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
  bool opaque = true, gray = true, blackWhite = true;
  for (int y = 0; y < argb.height() && (opaque || gray); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb p = line[x];
      opaque = opaque && qAlpha(p) == 255;
      gray = gray && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
      blackWhite = blackWhite && (p == 0xFF000000u || p == 0xFFFFFFFFu);
    }
  }
  if (!opaque) return Kind::Rgba;
  if (blackWhite && page.storage.bilevel) return Kind::Bilevel;
  return gray ? Kind::Gray : Kind::Rgb;
}

qint64 rawBytes(const QImage& img, Kind kind) {
  const qint64 w = img.width(), h = img.height();
  switch (kind) {
    case Kind::Bilevel: return (w + 7) / 8 * h;
    case Kind::Gray: return w * h;
    case Kind::Rgb: return w * h * 3;
    case Kind::Rgba: return w * h * 4;
  }
  return 0;
}

bool writePage(TIFF* tif, const TiffPages::Page& page, Kind kind, int number, int count) {
  const QImage& img = page.image;
  const int w = img.width(), h = img.height();
  const int samples = kind == Kind::Rgba ? 4 : kind == Kind::Rgb ? 3 : 1;
  quint16 compression;
  if (kind == Kind::Bilevel) compression = isCcitt(page.storage.compression) ? COMPRESSION_CCITTFAX4 : COMPRESSION_LZW;
  else compression = isDeflate(page.storage.compression) ? COMPRESSION_ADOBE_DEFLATE : COMPRESSION_LZW;

  TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
  TIFFSetField(tif, TIFFTAG_PAGENUMBER, quint16(number), quint16(count));
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, quint32(w));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, quint32(h));
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, quint16(kind == Kind::Bilevel ? 1 : 8));
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, quint16(samples));
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC,
               kind == Kind::Bilevel ? PHOTOMETRIC_MINISWHITE : samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
  if (kind == Kind::Rgba) {
    const quint16 extra = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
  }
  if (kind != Kind::Bilevel) TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
  // The pixels are kept as they were stored, so the page is shown as it was.
  if (page.storage.orientation > ORIENTATION_TOPLEFT && page.storage.orientation <= ORIENTATION_LEFTBOT)
    TIFFSetField(tif, TIFFTAG_ORIENTATION, page.storage.orientation);
  const qint64 rowBytes = std::max<qint64>(1, rawBytes(img, kind) / std::max(1, h));
  // A fax page is one strip, as fax files have it; others about 256 KB a strip.
  const quint32 rows = kind == Kind::Bilevel ? quint32(h) : quint32(std::clamp<qint64>((256 << 10) / rowBytes, 1, h));
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rows);
  float xres = page.storage.xResolution, yres = page.storage.yResolution;
  quint16 unit = page.storage.resolutionUnit;
  if (xres <= 0 || yres <= 0) {
    xres = float(img.dotsPerMeterX() * 0.0254);
    yres = float(img.dotsPerMeterY() * 0.0254);
    unit = RESUNIT_INCH;
  }
  if (xres > 0 && yres > 0) {
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, xres);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, yres);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, unit);
  }

  QImage source;
  switch (kind) {
    case Kind::Bilevel: case Kind::Gray: source = img.convertToFormat(QImage::Format_Grayscale8); break;
    case Kind::Rgb: source = img.convertToFormat(QImage::Format_RGB888); break;
    case Kind::Rgba: source = img.convertToFormat(QImage::Format_RGBA8888); break;
  }
  QByteArray row(qsizetype(rowBytes), '\0');
  for (int y = 0; y < h; ++y) {
    const uchar* line = source.constScanLine(y);
    if (kind == Kind::Bilevel) {
      row.fill('\0');
      for (int x = 0; x < w; ++x)
        if (line[x] < 128) row[x >> 3] = char(uchar(row[x >> 3]) | (0x80 >> (x & 7)));  // 1 is black
    } else {
      std::memcpy(row.data(), line, size_t(rowBytes));
    }
    if (TIFFWriteScanline(tif, row.data(), quint32(y), 0) < 0) return false;
  }
  return TIFFWriteDirectory(tif) != 0;
}

// ---- Directories copied byte for byte ----
// An untouched page goes into the new file as it was: every entry of its directory, the
// ones this code does not know included, and its strips or tiles as they lie on disk,
// whether or not anything here can decode them. Only the offsets change.

constexpr char kTooLarge[] = "Maximum TIFF file size exceeded";

enum : quint16 {
  kStripOffsets = 273, kStripByteCounts = 279, kFreeOffsets = 288, kFreeByteCounts = 289, kPageNumber = 297,
  kSubIfds = 330, kTileOffsets = 324, kTileByteCounts = 325, kJpegIfOffset = 513, kJpegIfLength = 514,
  kJpegQTables = 519, kJpegDcTables = 520, kJpegAcTables = 521, kExifIfd = 34665, kGpsIfd = 34853,
  kInteropIfd = 40965
};
enum : quint16 { kShort = 3, kLong = 4, kIfd = 13, kLong8 = 16, kIfd8 = 18 };

int typeSize(quint16 type) {
  switch (type) {
    case 1: case 2: case 6: case 7: return 1;
    case 3: case 8: return 2;
    case 4: case 9: case 11: case 13: return 4;
    case 5: case 10: case 12: case 16: case 17: case 18: return 8;
    default: return 0;
  }
}

struct Layout {
  bool big = false;        // BigTIFF: 8-byte offsets and counts
  bool msb = false;        // big-endian ("MM")
  int offsetSize() const { return big ? 8 : 4; }
  int countSize() const { return big ? 8 : 2; }
  int entrySize() const { return big ? 20 : 12; }
  quint64 get(const char* p, int n) const {
    quint64 v = 0;
    for (int i = 0; i < n; ++i) v |= quint64(uchar(p[i])) << (msb ? 8 * (n - 1 - i) : 8 * i);
    return v;
  }
  void put(char* p, quint64 v, int n) const {
    for (int i = 0; i < n; ++i) p[i] = char(v >> (msb ? 8 * (n - 1 - i) : 8 * i));
  }
  QByteArray bytes(quint64 v, int n) const {
    QByteArray b(n, '\0');
    put(b.data(), v, n);
    return b;
  }
};

struct Entry {
  quint16 tag = 0, type = 0;
  quint64 count = 0;
  QByteArray data;  // count values of the type, in the file's byte order
};

// All of n bytes through `step` (a pread or pwrite of what is left), across interruptions.
template <typename Step>
bool whole(qint64 n, Step step) {
  for (qint64 done = 0; done < n;) {
    const ssize_t moved = step(done);
    if (moved < 0 && errno == EINTR) continue;
    if (moved <= 0) return false;
    done += moved;
  }
  return true;
}

bool readAt(int fd, quint64 at, char* into, qint64 n) {
  return whole(n, [&](qint64 done) { return ::pread(fd, into + done, size_t(n - done), off_t(at + quint64(done))); });
}

bool writeAt(int fd, quint64 at, const char* from, qint64 n) {
  return whole(n, [&](qint64 done) { return ::pwrite(fd, from + done, size_t(n - done), off_t(at + quint64(done))); });
}

// A TIFF file read through its structure only.
class RawTiff {
 public:
  int fd = -1;
  quint64 size = 0;
  Layout layout;

  bool open(int descriptor) {
    fd = descriptor;
    struct stat st {};
    char head[16];
    if (::fstat(fd, &st) != 0 || !readAt(fd, 0, head, 8)) return false;
    size = quint64(st.st_size);
    if (head[0] != head[1] || (head[0] != 'I' && head[0] != 'M')) return false;
    layout.msb = head[0] == 'M';
    const quint64 version = layout.get(head + 2, 2);
    layout.big = version == 43;
    if (version != 42 && !layout.big) return false;
    if (layout.big && !readAt(fd, 0, head, 16)) return false;
    first_ = layout.big ? layout.get(head + 8, 8) : layout.get(head + 4, 4);
    return true;
  }

  // The offsets of the page directories, in file order; a loop ends the chain.
  QList<quint64> chain() const {
    QList<quint64> out;
    QSet<quint64> seen;
    quint64 at = first_;
    while (at != 0 && at < size && !seen.contains(at)) {
      seen.insert(at);
      out << at;
      // As libtiff counts pages: by the entry count and the pointer after the entries.
      char field[8];
      if (!readAt(fd, at, field, layout.countSize())) break;
      const quint64 n = layout.get(field, layout.countSize());
      if (!readAt(fd, at + quint64(layout.countSize()) + n * quint64(layout.entrySize()), field, layout.offsetSize()))
        break;
      at = layout.get(field, layout.offsetSize());
    }
    return out;
  }

  bool entries(quint64 at, QList<Entry>* out, quint64* next) const {
    const int cs = layout.countSize(), es = layout.entrySize(), os = layout.offsetSize();
    char head[8];
    if (!readAt(fd, at, head, cs)) return false;
    const quint64 n = layout.get(head, cs);
    if (n == 0 || n > 65535) return false;
    QByteArray block(qsizetype(n * quint64(es) + quint64(os)), Qt::Uninitialized);
    if (!readAt(fd, at + quint64(cs), block.data(), block.size())) return false;
    for (quint64 i = 0; i < n; ++i) {
      const char* e = block.constData() + i * quint64(es);
      Entry entry;
      entry.tag = quint16(layout.get(e, 2));
      entry.type = quint16(layout.get(e + 2, 2));
      entry.count = layout.get(e + 4, os);
      const int unit = typeSize(entry.type);
      if (unit == 0) continue;  // a type no reader can size: dropped, as readers skip it
      if (entry.count > size / quint64(unit) + 8) return false;
      const qint64 bytes = qint64(entry.count) * unit;
      if (bytes <= os) {
        entry.data = QByteArray(e + 4 + os, bytes);
      } else {
        entry.data.resize(bytes);
        if (!readAt(fd, layout.get(e + 4 + os, os), entry.data.data(), bytes)) return false;
      }
      out->append(entry);
    }
    *next = layout.get(block.constData() + n * quint64(es), os);
    return true;
  }

  // The i-th value of an entry holding unsigned integers.
  quint64 value(const Entry& e, quint64 i) const {
    const int unit = typeSize(e.type);
    return layout.get(e.data.constData() + i * quint64(unit), unit);
  }

 private:
  quint64 first_ = 0;
};

// Appends to a file being built, at even offsets as directories and values need them.
class Appender {
 public:
  Appender(int fd, quint64 end, Layout layout) : fd_(fd), end_(end), layout_(layout) {}

  bool append(const QByteArray& bytes, quint64* at) {
    if (!reserve(quint64(bytes.size()), at)) return false;
    return writeAt(fd_, *at, bytes.constData(), bytes.size()) || fail(errno);
  }
  bool copy(int from, quint64 offset, quint64 length, quint64* at) {
    if (!reserve(length, at)) return false;
    QByteArray buffer(qsizetype(std::min<quint64>(length, 1 << 20)), Qt::Uninitialized);
    for (quint64 done = 0; done < length;) {
      const qint64 step = qint64(std::min<quint64>(length - done, quint64(buffer.size())));
      if (!readAt(from, offset + done, buffer.data(), step))
        return fail(0, QStringLiteral("a page's data lies past the end of the file it came from"));
      if (!writeAt(fd_, *at + done, buffer.constData(), step)) return fail(errno);
      done += quint64(step);
    }
    return true;
  }
  bool patch(quint64 at, quint64 v, int n) {
    const QByteArray b = layout_.bytes(v, n);
    return writeAt(fd_, at, b.constData(), n) || fail(errno);
  }
  QString error;

 private:
  bool reserve(quint64 length, quint64* at) {
    end_ += end_ & 1;
    *at = end_;
    end_ += length;
    if (!layout_.big && end_ > 0xFFFFFFFFull) return fail(0, QString::fromLatin1(kTooLarge));
    return true;
  }
  bool fail(int err, const QString& why = {}) {
    if (error.isEmpty()) error = why.isEmpty() ? QString::fromLocal8Bit(std::strerror(err)) : why;
    return false;
  }
  int fd_;
  quint64 end_;
  Layout layout_;
};

// Copies the directory at `ifd` of `src`, with the data and the sub-directories it points
// to, to the end of `out`; gives where it and its pointer to a next directory now stand.
// `page` and `pages` set the page number of a page directory.
bool copyDirectory(const RawTiff& src, quint64 ifd, Appender& out, const Layout& to, int depth, int page, int pages,
                   quint64* newIfd, quint64* nextField) {
  QList<Entry> entries;
  quint64 ignored = 0;
  if (!src.entries(ifd, &entries, &ignored)) {
    if (out.error.isEmpty()) out.error = QStringLiteral("a page's directory cannot be read");
    return false;
  }
  const auto find = [&](quint16 tag) -> Entry* {
    for (Entry& e : entries)
      if (e.tag == tag) return &e;
    return nullptr;
  };
  const auto offsets = [&](const QList<quint64>& values, quint16 classicType, quint16 bigType, Entry* e) {
    e->type = to.big ? bigType : classicType;
    e->count = quint64(values.size());
    e->data.clear();
    for (quint64 v : values) e->data += to.bytes(v, typeSize(e->type));
  };
  // The blocks of data the page's offsets point at, each with its length.
  for (const auto& [offTag, lenTag] : {std::pair{kStripOffsets, kStripByteCounts}, std::pair{kTileOffsets, kTileByteCounts},
                                       std::pair{kJpegIfOffset, kJpegIfLength}}) {
    Entry* off = find(offTag);
    Entry* len = find(lenTag);
    if (!off) continue;
    if (!len || len->count != off->count) {
      out.error = QStringLiteral("a page's data cannot be located");
      return false;
    }
    QList<quint64> moved, lengths;
    for (quint64 i = 0; i < off->count; ++i) {
      const quint64 from = src.value(*off, i), length = src.value(*len, i);
      quint64 at = 0;
      if (length > 0 && !out.copy(src.fd, from, length, &at)) return false;
      moved << at;
      lengths << length;
    }
    offsets(moved, kLong, kLong8, off);
    if (len->type != kShort) offsets(lengths, kLong, len->type == kLong8 && to.big ? kLong8 : kLong, len);
  }
  // Directories the page points at (its reduced images, EXIF and GPS data).
  for (quint16 tag : {kSubIfds, kExifIfd, kGpsIfd, kInteropIfd}) {
    Entry* e = find(tag);
    if (!e) continue;
    QList<quint64> moved;
    for (quint64 i = 0; i < e->count && depth < 4; ++i) {
      quint64 at = 0, unused = 0;
      if (!copyDirectory(src, src.value(*e, i), out, to, depth + 1, -1, 0, &at, &unused)) return false;
      moved << at;
    }
    offsets(moved, e->type == kIfd ? kIfd : kLong, kIfd8, e);
  }
  if (Entry* e = find(kPageNumber); e && page >= 0 && e->type == kShort && e->count == 2)
    e->data = to.bytes(quint64(page), 2) + to.bytes(quint64(pages), 2);
  // Offsets into the old file that no reader needs and that could not be kept true.
  entries.removeIf([](const Entry& e) {
    return e.tag == kFreeOffsets || e.tag == kFreeByteCounts || e.tag == kJpegQTables || e.tag == kJpegDcTables ||
           e.tag == kJpegAcTables || e.count == 0;
  });
  const int os = to.offsetSize();
  QByteArray dir = to.bytes(quint64(entries.size()), to.countSize());
  for (const Entry& e : entries) {
    if (!to.big && typeSize(e.type) == 8 && e.type >= kLong8) {
      out.error = QStringLiteral("a page holds 64-bit values that a classic TIFF file cannot");
      return false;
    }
    QByteArray field;
    if (e.data.size() <= os) {
      field = e.data + QByteArray(os - e.data.size(), '\0');
    } else {
      quint64 at = 0;
      if (!out.append(e.data, &at)) return false;
      field = to.bytes(at, os);
    }
    dir += to.bytes(e.tag, 2) + to.bytes(e.type, 2) + to.bytes(e.count, os) + field;
  }
  dir += QByteArray(os, '\0');
  if (!out.append(dir, newIfd)) return false;
  *nextField = *newIfd + quint64(dir.size() - os);
  return true;
}

// What libtiff sees of a directory: enough to tell the copy from the original.
QList<quint64> looks(TIFF* tif) {
  quint32 w = 0, h = 0;
  quint16 bits = 0, samples = 0, photometric = 0, compression = 0, orientation = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
  return {w, h, bits, samples, photometric, compression, orientation, quint64(TIFFNumberOfStrips(tif))};
}

// libtiff on a copy of the descriptor `fd`, from its start (closing the TIFF closes only the
// copy). Mode "r" reads; a "w" mode writes a new file over what it holds.
TIFF* openTiffFd(int fd, const char* mode, QString* error) {
  if (mode[0] == 'w' && ::ftruncate(fd, 0) != 0) {
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return nullptr;
  }
  const int own = ::dup(fd);
  if (own < 0) return nullptr;
  ::lseek(own, 0, SEEK_SET);
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetErrorHandlerExtR(options, collectError, error);
  TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreWarning, nullptr);
  TIFF* tif = TIFFFdOpenExt(own, "tiff", mode, options);
  TIFFOpenOptionsFree(options);
  if (!tif) ::close(own);
  return tif;
}

// The written file (open as `written`) holds every page: a coded one at its size with its last
// strip decoding, a copied one as libtiff saw it in the file it came from.
bool readsBack(int written, const QList<TiffPages::Page>& pages, int source, QString* error) {
  TIFF* tif = openTiffFd(written, "r", error);
  if (!tif) return false;
  QString sourceError;
  TIFF* src = nullptr;
  bool ok = TIFFNumberOfDirectories(tif) == pages.size();
  for (qsizetype n = 0; n < pages.size() && ok; ++n) {
    ok = TIFFSetDirectory(tif, tdir_t(n));
    if (!ok) break;
    if (pages[n].directory >= 0) {
      if (!src) src = openTiffFd(source, "r", &sourceError);
      ok = src && TIFFSetDirectory(src, tdir_t(pages[n].directory)) && looks(src) == looks(tif);
      continue;
    }
    quint32 w = 0, h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    const uint32_t strips = TIFFNumberOfStrips(tif);
    QByteArray strip(qsizetype(TIFFStripSize(tif)), Qt::Uninitialized);
    ok = int(w) == pages[n].image.width() && int(h) == pages[n].image.height() && strips > 0 &&
         TIFFReadEncodedStrip(tif, strips - 1, strip.data(), strip.size()) >= 0;
  }
  if (src) TIFFClose(src);
  TIFFClose(tif);
  if (!ok && error->isEmpty()) *error = QStringLiteral("the written file does not read back page for page");
  return ok;
}

// Writes the pages into the work file open as `fd`, over anything it holds, through that
// descriptor only.
bool writeOnce(int fd, const QList<TiffPages::Page>& pages, const QList<Kind>& kinds, const RawTiff* source,
               const Layout& layout, QString* error) {
  qsizetype coded = 0;
  for (const TiffPages::Page& p : pages) coded += p.directory < 0 ? 1 : 0;
  if (coded > 0) {
    // libtiff codes the new and changed pages, in the byte order of the pages copied
    // beside them: their data stays as it was.
    const char* mode = layout.big ? (layout.msb ? "w8b" : "w8l") : (layout.msb ? "wb" : "wl");
    TIFF* tif = openTiffFd(fd, mode, error);
    if (!tif) return false;
    bool ok = true;
    for (qsizetype i = 0; i < pages.size() && ok; ++i)
      if (pages[i].directory < 0) ok = writePage(tif, pages[i], kinds[i], int(i), int(pages.size()));
    ok = ok && TIFFFlush(tif) != 0;
    TIFFClose(tif);
    if (!ok || !error->isEmpty()) return false;
    if (coded == pages.size()) return readsBack(fd, pages, -1, error);
  } else if (::ftruncate(fd, 0) != 0) {
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }

  QList<quint64> codedDirs;
  quint64 end = 0;
  if (coded > 0) {
    RawTiff written;
    if (written.open(fd)) codedDirs = written.chain();
    end = written.size;
  } else {
    // Only copies: the header is this code's own.
    QByteArray head = layout.msb ? QByteArray("MM") : QByteArray("II");
    head += layout.bytes(layout.big ? 43 : 42, 2);
    if (layout.big) head += layout.bytes(8, 2) + layout.bytes(0, 2);
    head += layout.bytes(0, layout.offsetSize());
    if (!writeAt(fd, 0, head.constData(), head.size())) *error = QString::fromLocal8Bit(std::strerror(errno));
    end = quint64(head.size());
  }
  Appender out(fd, end, layout);
  QList<quint64> dirs(pages.size()), nexts(pages.size());
  const QList<quint64> sourceDirs = source->chain();
  bool ok = error->isEmpty() && codedDirs.size() == coded;
  for (qsizetype i = 0, k = 0; i < pages.size() && ok; ++i) {
    if (pages[i].directory < 0) {
      // Where libtiff put the coded page's pointer to the next one.
      char count[8];
      dirs[i] = codedDirs[k++];
      ok = readAt(fd, dirs[i], count, layout.countSize());
      nexts[i] = dirs[i] + quint64(layout.countSize()) +
                 layout.get(count, layout.countSize()) * quint64(layout.entrySize());
    } else if (pages[i].directory < sourceDirs.size()) {
      ok = copyDirectory(*source, sourceDirs[pages[i].directory], out, layout, 0, int(i), int(pages.size()), &dirs[i],
                         &nexts[i]);
    } else {
      out.error = QStringLiteral("page %1 is no longer in the file it came from").arg(i + 1);
      ok = false;
    }
  }
  // The pages chained in their new order.
  ok = ok && out.patch(layout.big ? 8 : 4, dirs[0], layout.offsetSize());
  for (qsizetype i = 0; i < pages.size() && ok; ++i)
    ok = out.patch(nexts[i], i + 1 < pages.size() ? dirs[i + 1] : 0, layout.offsetSize());
  if (!ok) {
    if (error->isEmpty()) *error = out.error.isEmpty() ? QStringLiteral("the pages cannot be written") : out.error;
    return false;
  }
  return readsBack(fd, pages, source->fd, error);
}

}  // namespace

qint64 TiffPages::bigTiffThreshold() { return bigThreshold; }
void TiffPages::setBigTiffThreshold(qint64 bytes) { bigThreshold = bytes; }

QList<TiffPages::Storage> TiffPages::storage(const QString& fileName) {
  const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  QList<Storage> out = storage(fd);
  ::close(fd);
  return out;
}

QList<TiffPages::Storage> TiffPages::storage(int descriptor) {
  QList<Storage> out;
  QString error;
  TIFF* tif = openTiffFd(descriptor, "r", &error);
  if (!tif) return out;
  const tdir_t count = TIFFNumberOfDirectories(tif);
  for (tdir_t n = 0; n < count; ++n) {
    Storage s;
    if (TIFFSetDirectory(tif, n)) {
      quint16 compression = 0, bits = 0, samples = 0, unit = RESUNIT_INCH, orientation = ORIENTATION_TOPLEFT;
      float xres = 0, yres = 0;
      TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
      TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
      TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
      TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
      TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
      if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres) && TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yres)) {
        s.xResolution = xres;
        s.yResolution = yres;
      }
      s.compression = compression;
      s.bilevel = bits == 1 && samples == 1;
      s.resolutionUnit = unit;
      s.orientation = orientation;
    }
    out.append(s);
  }
  TIFFClose(tif);
  return out;
}

bool TiffPages::write(const QString& fileName, const QList<Page>& pages, QString* reason, int source) {
  QString error;
  const auto fail = [&](const QString& why) {
    if (reason) *reason = why;
    return false;
  };
  if (pages.isEmpty()) return fail(QStringLiteral("a TIFF file needs at least one page"));
  RawTiff original;
  const bool copies = std::any_of(pages.begin(), pages.end(), [](const Page& p) { return p.directory >= 0; });
  if (copies && !original.open(source))
    return fail(QStringLiteral("%1 was not written: the file its pages came from cannot be read").arg(fileName));
  QList<Kind> kinds;
  qint64 estimate = copies ? qint64(original.size) : 0;
  for (const Page& p : pages) {
    if (p.directory >= 0) {
      kinds << Kind::Rgb;  // copied, never coded
      continue;
    }
    if (p.image.isNull()) return fail(QStringLiteral("a page holds no picture"));
    kinds << kindOf(p);
    // Compression can outgrow the raw pixels (LZW on noise by half again).
    estimate += rawBytes(p.image, kinds.last()) * 3 / 2 + 4096;
  }

  // The new file beside the old one, so the rename that replaces it cannot fail half-way;
  // made as any new file is (the user's umask), then given the old file's permissions. It is
  // a work file, held while it is written: one that a killed write left in this folder goes at
  // the next write here.
  const QFileInfo target(fileName);
  files::removeDeadWorkFiles(target.absolutePath());
  files::WorkFile work;
  const QString ext = target.suffix().isEmpty() ? QStringLiteral("tif") : target.suffix();
  if (!work.create(target.absoluteFilePath(), ext))
    return fail(QStringLiteral("cannot write in %1: %2").arg(target.absolutePath(), work.error()));
  const QString tempName = work.path();

  // A BigTIFF file stays one: its pages may hold values a classic file cannot.
  Layout layout = original.layout;
  layout.big = layout.big || estimate >= bigThreshold;
  bool ok = writeOnce(work.fd(), pages, kinds, &original, layout, &error);
  if (!ok && !layout.big && error.contains(QLatin1String(kTooLarge))) {
    error.clear();
    layout.big = true;
    ok = writeOnce(work.fd(), pages, kinds, &original, layout, &error);
  }
  if (ok && ::fsync(work.fd()) != 0) {
    error = QString::fromLocal8Bit(std::strerror(errno));
    ok = false;
  }
  struct stat earlier;
  if (ok && ::stat(QFile::encodeName(fileName).constData(), &earlier) == 0)
    ::fchmod(work.fd(), earlier.st_mode & 07777);
  // Only the file written goes in place: a name another party took away or made a link meanwhile
  // is never put where the user's file was.
  if (ok && !files::namesOpenFile(tempName, work.fd())) {
    error = QStringLiteral("the file written was taken away before it was put in place");
    ok = false;
  }
  if (ok && std::rename(QFile::encodeName(tempName).constData(), QFile::encodeName(fileName).constData()) != 0) {
    error = QString::fromLocal8Bit(std::strerror(errno));
    ok = false;
  }
  if (!ok) {
    work.remove();
    return fail(QStringLiteral("%1 was not written: %2").arg(fileName, error));
  }
  work.release();
  return true;
}

}  // namespace utilities
