#include "utilities/gui/tiffpages.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <tiffio.h>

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

TIFF* openTiff(const QString& fileName, const char* mode, QString* error) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetErrorHandlerExtR(options, collectError, error);
  TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreWarning, nullptr);
  TIFF* tif = TIFFOpenExt(QFile::encodeName(fileName).constData(), mode, options);
  TIFFOpenOptionsFree(options);
  return tif;
}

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

// The written file holds every page at its size, and the last strip of each decodes.
bool readsBack(const QString& fileName, const QList<TiffPages::Page>& pages, QString* error) {
  TIFF* tif = openTiff(fileName, "r", error);
  if (!tif) return false;
  bool ok = true;
  int n = 0;
  do {
    if (n >= pages.size()) {
      ok = false;
      break;
    }
    quint32 w = 0, h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    const uint32_t strips = TIFFNumberOfStrips(tif);
    QByteArray strip(qsizetype(TIFFStripSize(tif)), Qt::Uninitialized);
    ok = int(w) == pages[n].image.width() && int(h) == pages[n].image.height() && strips > 0 &&
         TIFFReadEncodedStrip(tif, strips - 1, strip.data(), strip.size()) >= 0;
    ++n;
  } while (ok && TIFFReadDirectory(tif));
  TIFFClose(tif);
  if (ok && n != pages.size()) ok = false;
  if (!ok && error->isEmpty()) *error = QStringLiteral("the written file does not read back page for page");
  return ok;
}

bool writeOnce(const QString& fileName, const QList<TiffPages::Page>& pages, const QList<Kind>& kinds, bool big,
               QString* error) {
  TIFF* tif = openTiff(fileName, big ? "w8" : "w", error);
  if (!tif) return false;
  bool ok = true;
  for (qsizetype i = 0; i < pages.size() && ok; ++i) ok = writePage(tif, pages[i], kinds[i], int(i), int(pages.size()));
  ok = ok && TIFFFlush(tif) != 0;
  TIFFClose(tif);
  return ok && error->isEmpty() && readsBack(fileName, pages, error);
}

}  // namespace

qint64 TiffPages::bigTiffThreshold() { return bigThreshold; }
void TiffPages::setBigTiffThreshold(qint64 bytes) { bigThreshold = bytes; }

QList<TiffPages::Storage> TiffPages::storage(const QString& fileName) {
  QList<Storage> out;
  QString error;
  TIFF* tif = openTiff(fileName, "r", &error);
  if (!tif) return out;
  do {
    Storage s;
    quint16 compression = 0, bits = 0, samples = 0, unit = RESUNIT_INCH;
    float xres = 0, yres = 0;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres) && TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yres)) {
      s.xResolution = xres;
      s.yResolution = yres;
    }
    s.compression = compression;
    s.bilevel = bits == 1 && samples == 1;
    s.resolutionUnit = unit;
    out.append(s);
  } while (TIFFReadDirectory(tif));
  TIFFClose(tif);
  return out;
}

bool TiffPages::write(const QString& fileName, const QList<Page>& pages, QString* reason) {
  QString error;
  const auto fail = [&](const QString& why) {
    if (reason) *reason = why;
    return false;
  };
  if (pages.isEmpty()) return fail(QStringLiteral("a TIFF file needs at least one page"));
  QList<Kind> kinds;
  qint64 estimate = 0;
  for (const Page& p : pages) {
    if (p.image.isNull()) return fail(QStringLiteral("a page holds no picture"));
    kinds << kindOf(p);
    // Compression can outgrow the raw pixels (LZW on noise by half again).
    estimate += rawBytes(p.image, kinds.last()) * 3 / 2 + 4096;
  }

  // The new file beside the old one, so the rename that replaces it cannot fail half-way;
  // made as any new file is (the user's umask), then given the old file's permissions.
  const QFileInfo target(fileName);
  QString tempName;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    const quint32 tag = QRandomGenerator::global()->generate();
    tempName = target.absoluteFilePath() + QStringLiteral(".%1").arg(tag, 8, 16, QLatin1Char('0'));
    fd = ::open(QFile::encodeName(tempName).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0)
    return fail(QStringLiteral("cannot write in %1: %2")
                    .arg(target.absolutePath(), QString::fromLocal8Bit(std::strerror(errno))));
  ::close(fd);

  bool big = estimate >= bigThreshold;
  bool ok = writeOnce(tempName, pages, kinds, big, &error);
  if (!ok && !big && error.contains(QLatin1String("Maximum TIFF file size exceeded"))) {
    error.clear();
    big = true;
    ok = writeOnce(tempName, pages, kinds, big, &error);
  }
  if (ok && target.exists()) QFile::setPermissions(tempName, QFile::permissions(fileName));
  if (ok && std::rename(QFile::encodeName(tempName).constData(), QFile::encodeName(fileName).constData()) != 0) {
    error = QString::fromLocal8Bit(std::strerror(errno));
    ok = false;
  }
  if (!ok) {
    QFile::remove(tempName);
    return fail(QStringLiteral("%1 was not written: %2").arg(fileName, error));
  }
  return true;
}

}  // namespace utilities
