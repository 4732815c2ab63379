#include "render/picturepaint.h"

#include "render/picturefiles.h"
#include "draw/picturecache.h"
#include "draw/picturerun.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPaintEngine>
#include <QPainter>
#include <QSysInfo>
#include <QtEndian>
#include <cstring>
#include <optional>

namespace canvas {
namespace {

constexpr uchar kKeyBlue = 223, kKeyGreen = 196, kKeyRed = 220;

// The file a stored picture name names: in a print run looked for once for all its copies.
QString pictureFileOf(const QString& name) {
  return draw::PictureRun::text(QStringLiteral("file|") + name, [&] { return imaging::existingFile(name); });
}

// The pixels of a 32-bit picture as 4-byte blue, green, red, alpha, rows top-down.
struct Pixels {
  int width = 0;
  int height = 0;
  QByteArray bytes;
  bool isNull() const { return width <= 0 || height <= 0; }
};

Pixels pixelsOf(imagelib::Handle h) {
  Pixels px;
  // A picture held as 32-bit colours has these very bytes on its lines (on a little-endian
  // machine): taken from there, without packing a bottom-up copy of it first.
  const QImage held = imagelib::image(h);
  const QImage::Format f = held.format();
  if (QSysInfo::ByteOrder == QSysInfo::LittleEndian && imagelib::bitCount(h) == 32 &&
      (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied)) {
    px.width = held.width();
    px.height = held.height();
    const qsizetype row = qsizetype(px.width) * 4;
    px.bytes.resize(row * px.height);
    for (int y = 0; y < px.height; ++y) std::memcpy(px.bytes.data() + row * y, held.constScanLine(y), size_t(row));
    return px;
  }
  const uchar* header = imagelib::info(h);
  if (!header || imagelib::bitCount(h) != 32) return px;
  const uchar* bits = header + qFromLittleEndian<quint32>(header) + WCPALETTESIZE_(header);
  px.width = imagelib::width(h);
  px.height = imagelib::height(h);
  const qsizetype row = qsizetype(px.width) * 4;
  px.bytes.resize(row * px.height);
  // Stored rows run bottom-up.
  for (int y = 0; y < px.height; ++y)
    std::memcpy(px.bytes.data() + row * y, bits + row * (px.height - 1 - y), size_t(row));
  return px;
}

// The file loaded, copied at 32 bits and turned; null when it cannot be had.
Pixels loadTurned(const QString& fileName, int degrees, bool gdiOff) {
  const QString path = pictureFileOf(fileName);
  if (path.isEmpty()) return {};
  const imagelib::Handle loaded = imagelib::createFromFile(path);
  const imagelib::Handle copy = imagelib::createCopy(loaded, 32);
  imagelib::deleteImage(loaded);
  if (!copy) return {};
  if (degrees % 360 != 0) imagelib::rotateDeg(copy, degrees, 0);
  if (gdiOff) imagelib::setUseGdi(copy, false);
  Pixels px = pixelsOf(copy);
  imagelib::deleteImage(copy);
  return px;
}

// Alpha plays no part in how a bitmap is put on a device: every pixel is opaque.
QImage opaque(const Pixels& px) {
  QImage img(reinterpret_cast<const uchar*>(px.bytes.constData()), px.width, px.height, px.width * 4,
             QImage::Format_RGB32);
  img = img.copy();
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) line[x] |= 0xFF000000u;
  }
  return img;
}

// Only the raster engine really combines pixels (the PDF and printer engines
// claim raster operations and ignore them). A recording keeps the operations
// for the device it is played into.
bool combines(const QPainter& dc) {
  const QPaintEngine* e = dc.paintEngine();
  return e && (e->type() == QPaintEngine::Raster || e->type() == QPaintEngine::Picture);
}

// Stretches `src` into (x, y, w, h) with the nearest source pixel, mirrored
// along an axis whose extent is negative.
bool blt(QPainter& dc, int x, int y, int w, int h, QImage src, QPainter::CompositionMode mode) {
  if (!dc.isActive() || w == 0 || h == 0 || src.isNull()) return false;
  if (w < 0 || h < 0) {
    src = src.mirrored(w < 0, h < 0);
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
  }
  dc.save();
  dc.setRenderHint(QPainter::SmoothPixmapTransform, false);
  dc.setCompositionMode(mode);
  dc.drawImage(QRect(x, y, w, h), src);
  dc.restore();
  return true;
}

// A keyed picture as the device takes it: for a combining device the mask to AND and
// the blackened picture to OR, for any other one picture whose key pixels are see-through.
struct Keyed {
  QImage mask;
  QImage picture;
  QImage seeThrough;
};

Keyed keyedOf(Pixels px) {
  Keyed k;
  if (px.isNull()) return k;
  QByteArray mask(px.bytes.size(), '\0');
  MASKCOPY(reinterpret_cast<uchar*>(mask.data()), reinterpret_cast<const uchar*>(px.bytes.constData()), mask.size());
  TRANCOPY(reinterpret_cast<uchar*>(px.bytes.data()), reinterpret_cast<const uchar*>(mask.constData()), mask.size());
  // Mask AND keeps the destination under key pixels and blackens the rest;
  // the blackened picture OR then puts every other pixel on the black.
  k.mask = opaque(Pixels{px.width, px.height, mask});
  k.picture = opaque(px);
  // A device that cannot combine pixels gets the same result as a picture
  // whose key pixels are fully transparent.
  QImage keyed(px.width, px.height, QImage::Format_ARGB32);
  for (int row = 0; row < px.height; ++row) {
    const auto* p = reinterpret_cast<const uchar*>(px.bytes.constData()) + qsizetype(row) * px.width * 4;
    const auto* m = reinterpret_cast<const uchar*>(mask.constData()) + qsizetype(row) * px.width * 4;
    auto* out = reinterpret_cast<QRgb*>(keyed.scanLine(row));
    for (int col = 0; col < px.width; ++col, p += 4, m += 4)
      out[col] = m[0] == 255 && m[1] == 255 && m[2] == 255 ? 0u : qRgb(p[2], p[1], p[0]);
  }
  k.seeThrough = keyed;
  return k;
}

// The key of a picture file turned by `degrees` and converted the way `how` names.
QString pictureKey(const QString& path, int degrees, const char* how) {
  return draw::fileKey(path) + QStringLiteral("|%1|").arg(degrees) + QLatin1String(how);
}

bool drawKeyed(QPainter& dc, int x, int y, int w, int h, const QString& fileName, int degrees, bool gdiOff) {
  const QString path = pictureFileOf(fileName);
  if (path.isEmpty()) return false;
  // The three images come from one reading of the file.
  std::optional<Keyed> keyed;
  const auto load = [&]() -> const Keyed& {
    if (!keyed) keyed = keyedOf(loadTurned(path, degrees, gdiOff));
    return *keyed;
  };
  const char* tag = gdiOff ? "keyed-nogdi" : "keyed";
  if (combines(dc)) {
    const QImage mask = draw::PictureRun::picture(pictureKey(path, degrees, tag) + "-mask", [&] { return load().mask; });
    const QImage picture =
        draw::PictureRun::picture(pictureKey(path, degrees, tag) + "-picture", [&] { return load().picture; });
    if (mask.isNull() || picture.isNull()) return false;
    blt(dc, x, y, w, h, mask, QPainter::RasterOp_SourceAndDestination);
    return blt(dc, x, y, w, h, picture, QPainter::RasterOp_SourceOrDestination);
  }
  const QImage seeThrough = draw::PictureRun::picture(pictureKey(path, degrees, tag), [&] { return load().seeThrough; });
  return blt(dc, x, y, w, h, seeThrough, QPainter::CompositionMode_SourceOver);
}

// The pixels of a picture of the image library as it is held, every one opaque; null when
// there is no picture.
QImage heldPixels(imagelib::Handle image) {
  if (!imagelib::info(image)) return {};
  // 32-bit pixels go down as stored, whatever their fourth byte says.
  return imagelib::bitCount(image) == 32 ? opaque(pixelsOf(image))
                                         : imagelib::image(image).convertToFormat(QImage::Format_RGB32);
}

// A picture of the image library as it is held, plain copy.
bool drawHandle(QPainter& dc, int x, int y, int w, int h, imagelib::Handle image) {
  const QImage pixels = heldPixels(image);
  return !pixels.isNull() && blt(dc, x, y, w, h, pixels, QPainter::CompositionMode_Source);
}

}  // namespace

uchar* MASKCOPY(uchar* mask, const uchar* bits, qsizetype n) {
  for (qsizetype i = 0; i + 4 <= n; i += 4) {
    const bool key = bits[i] == kKeyBlue && bits[i + 1] == kKeyGreen && bits[i + 2] == kKeyRed;
    const uchar v = key ? 255 : 0;
    mask[i] = mask[i + 1] = mask[i + 2] = v;
    mask[i + 3] = bits[i + 3];
  }
  return mask;
}

uchar* TRANCOPY(uchar* bits, const uchar* mask, qsizetype n) {
  for (qsizetype i = 0; i + 4 <= n; i += 4)
    if (mask[i] == 255 && mask[i + 1] == 255 && mask[i + 2] == 255) bits[i] = bits[i + 1] = bits[i + 2] = 0;
  return bits;
}

int WCPALETTESIZE_(const uchar* header) {
  if (!header) return 0;
  switch (qFromLittleEndian<quint16>(header + 14)) {
    case 1: return 8;
    case 4: return 64;
    case 8: return 1024;
    default: return 0;
  }
}

bool STRETCHDIBA(QPainter& dc, int x, int y, int w, int h, const QString& fileName, int degrees) {
  const QString path = pictureFileOf(fileName);
  if (path.isEmpty()) return false;
  const QImage picture = draw::PictureRun::picture(pictureKey(path, degrees, "opaque"), [&] {
    const Pixels px = loadTurned(path, degrees, false);
    return px.isNull() ? QImage() : opaque(px);
  });
  if (picture.isNull()) return false;
  // Without pixel combining the picture goes down as it would on white paper.
  return blt(dc, x, y, w, h, picture,
             combines(dc) ? QPainter::RasterOp_SourceAndDestination : QPainter::CompositionMode_Source);
}

bool STRETCHDIBT(QPainter& dc, int x, int y, int w, int h, const QString& fileName, int degrees) {
  return drawKeyed(dc, x, y, w, h, fileName, degrees, false);
}

bool STRETCHDIBTC(QPainter& dc, int x, int y, int w, int h, const QString& fileName, int degrees) {
  return drawKeyed(dc, x, y, w, h, fileName, degrees, true);
}

bool STRETCHDIB(QPainter& dc, int x, int y, int w, int h, const QString& fileName) {
  const QString path = pictureFileOf(fileName);
  if (path.isEmpty()) return false;
  const QImage picture = draw::PictureRun::picture(pictureKey(path, 0, "held"), [&] {
    const imagelib::Handle image = imagelib::createFromFile(path);
    const QImage pixels = heldPixels(image);
    imagelib::deleteImage(image);
    return pixels;
  });
  return !picture.isNull() && blt(dc, x, y, w, h, picture, QPainter::CompositionMode_Source);
}

bool STRETCHDIBPTR(QPainter& dc, int x, int y, int w, int h, imagelib::Handle image) {
  return image != 0 && drawHandle(dc, x, y, w, h, image);
}

QImage heldPicture(const QString& fileName, int degrees) {
  const QString path = pictureFileOf(fileName);
  if (path.isEmpty()) return {};
  const bool turned = degrees > 0 && degrees < 360;
  return draw::PictureCache::picture(pictureKey(path, turned ? degrees : 0, "held-turned"), [&] {
    // Icons are not pictures an image object takes.
    if (path.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive)) return QImage();
    imagelib::Handle image = imagelib::createFromFile(path);
    if (image && turned) {
      // The image object turns a 32-bit copy.
      if (imagelib::bitCount(image) != 32) {
        const imagelib::Handle copy = imagelib::createCopy(image, 32);
        imagelib::deleteImage(image);
        image = copy;
      }
      if (image) imagelib::rotateDeg(image, degrees, 0);
    }
    const QImage pixels = imagelib::drawableImage(image);
    imagelib::deleteImage(image);
    return pixels;
  });
}

bool drawHeldPicture(QPainter& dc, int x, int y, int w, int h, const QImage& picture) {
  if (!dc.isActive() || picture.isNull() || w == 0 || h == 0) return false;
  QImage img = picture;
  if (w < 0 || h < 0) {
    img = img.mirrored(w < 0, h < 0);
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
  }
  dc.save();
  dc.setRenderHint(QPainter::SmoothPixmapTransform, true);
  dc.drawImage(QRect(x, y, w, h), img);
  dc.restore();
  return true;
}

QSize framePictureSize(const QString& fileName) {
  const QString path = pictureFileOf(fileName);
  if (path.isEmpty()) return {};
  // Only the size is kept: the frame's pixels are drawn through STRETCHDIBT.
  static QMutex lock;
  static QHash<QString, QSize> sizes;
  const QString key = draw::fileKey(path);
  {
    QMutexLocker hold(&lock);
    if (const auto found = sizes.constFind(key); found != sizes.constEnd()) return *found;
  }
  const imagelib::Handle loaded = imagelib::createFromFile(path);
  const imagelib::Handle copy = imagelib::createCopy(loaded, 32);
  imagelib::deleteImage(loaded);
  const QSize size = copy && imagelib::bitCount(copy) == 32 ? QSize(imagelib::width(copy), imagelib::height(copy)) : QSize();
  imagelib::deleteImage(copy);
  QMutexLocker hold(&lock);
  sizes.insert(key, size);
  return size;
}

QSize zoomSize(const QSize& object, const QSize& picture) {
  const qint64 bw = object.width() - 2, bh = object.height() - 2;
  const qint64 iw = picture.width(), ih = picture.height();
  if (iw <= 0 || ih <= 0 || bw <= 0 || bh <= 0) return {0, 0};
  if (bw > iw && bh > ih) return {int(iw), int(ih)};  // the box is larger both ways: own size
  // Whole-number arithmetic, so that equal ratios give exactly the box and the
  // picture never comes out a pixel larger than it.
  const bool heightBinds = bh * iw < bw * ih;   // rh < rw
  const bool widthBinds = bw * ih < bh * iw;    // rw < rh
  const qint64 w = widthBinds ? bw : iw * bh / ih;
  const qint64 h = heightBinds ? bh : ih * bw / iw;
  // A very long or very tall picture keeps at least one pixel across, so it never vanishes.
  return {int(std::clamp<qint64>(w, 1, bw)), int(std::clamp<qint64>(h, 1, bh))};
}

}  // namespace canvas
