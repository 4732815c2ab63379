#pragma once
// The image library: pictures held behind numeric handles, over QImage.
//
// Handle 0 means "no image"; every operation given 0 (or a handle already
// freed) does nothing and returns 0, FALSE, null or an empty value.
// A picture keeps the bit depth it was stored in (1, 4, 8, 24 or 32 bits) and
// shows itself as a packed bottom-up DIB through info(); the edits of the image
// object work on a 32-bit copy.
//
// Rotation: a positive angle turns the picture clockwise as it is seen on the
// screen, the same for every caller.
//
// Everything runs on the user-interface thread.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>

class QPainter;

namespace imagelib {

using Handle = std::uint32_t;

// ---- making and freeing pictures
// Reads a BMP, JPEG, PCX or TIFF file (also PNG, GIF and the other formats Qt
// reads), told apart by content. The name is used as given, looked up ignoring
// letter case when that exact file is not there. 0 for an empty name, a folder,
// a missing, unreadable or damaged file, or a picture beyond the size limit
// (64 megapixels, 32767 pixels a side). A JPEG or TIFF picture comes out turned
// as its orientation tag says.
Handle createFromFile(const QString& fileName);
// The bytes of an encoded picture file in memory.
Handle createFromMemory(const QByteArray& bytes);
// Why the last createFromFile() or createFromMemory() gave 0, as a sentence for
// the user (a picture beyond the size limit, with its name and size); empty
// after a load that worked or of data that is no picture at all.
QString lastLoadError();
// A packed DIB (header, colour table, rows), as a scanner hands it over.
Handle createFromPackedDib(const QByteArray& dib);
// A copy of a Qt picture (the role of a Windows bitmap); 0 for a null image.
Handle createFromImage(const QImage& image);
// A blank (black) picture of that size and depth (1, 4, 8, 24 or 32).
Handle create(int width, int height, int bitCount);
// An independent copy at 1, 4, 8, 24 or 32 bits per pixel.
Handle createCopy(Handle h, int bitCount);
void deleteImage(Handle h);
bool isValid(Handle h);
int liveCount();  // pictures not yet freed (for leak checks)
// The most bytes the pixels of one picture may take (0 or less: the default,
// 256 MB); loads, copies and edits beyond it fail.
void setMemoryLimit(qint64 bytes);

// ---- reading
int width(Handle h);
int height(Handle h);
int bitCount(Handle h);
// The packed DIB: a 40-byte BITMAPINFOHEADER, a colour table of 2, 16 or 256
// four-byte entries at 1, 4 or 8 bits, then bottom-up rows padded to 4 bytes.
// Valid until the picture changes or is freed.
const uchar* info(Handle h);
qsizetype infoSize(Handle h);
const uchar* bits(Handle h);  // the first pixel row of info()
QImage image(Handle h);       // the picture as Qt sees it (a shared copy)
// The pixels stretchDraw puts down (alpha dropped unless the picture is transparent).
QImage drawableImage(Handle h);

// ---- edits in place (the handle stays the same); FALSE and no change on failure
bool rotateDeg(Handle h, double degrees, std::uint32_t colour);  // colour 0x00BBGGRR fills the corners
bool rotate(Handle h, double radians, std::uint32_t colour);
bool grayscale(Handle h);
bool invert(Handle h);
bool resizeBilinear(Handle h, int width, int height);
// `filter` is the kernel's radius in pixels of the smaller side; 0 or less takes
// each kernel's usual radius (box 0.5, Gaussian 1.25, Hamming 1.0).
bool resizeBox(Handle h, int width, int height, double filter);
bool resizeGaussian(Handle h, int width, int height, double filter);
bool resizeHamming(Handle h, int width, int height, double filter);
// Keeps the rectangle left <= x < right, top <= y < bottom (top-down), clipped to the picture.
bool crop(Handle h, int left, int top, int right, int bottom);
// Every channel moves away from (factor > 1) or toward (factor < 1) `pivot`.
bool contrast(Handle h, double factor, uchar pivot);
// Adds `amount` (-255..255) to every channel.
bool lightness(Handle h, int amount);
// Every channel c becomes offset + factor * 255 * (c / 255) ^ gamma.
bool intensity(Handle h, double factor, uchar offset, double gamma);
// Paints `source` onto the picture with its top-left corner at (x, y), at
// opacity alpha / 256; the picture becomes 32-bit.
bool pasteSub(Handle h, Handle source, int x, int y, int alpha);
// Flattens the picture's transparency: over `background` (stretched to the
// picture) when given, else over the colour `bgr` names (blue, green, red), else
// over white. With `keepAlpha` the picture stays marked transparent.
bool composite(Handle h, bool keepAlpha, const uchar* bgr, Handle background);
// The clipboard picture replaces the picture's content (any clipboard format).
bool fromClipboard(Handle h, std::uint32_t format);
bool toClipboard(Handle h);

// ---- attributes
bool setUseGdi(Handle h, bool on);
bool useGdi(Handle h);
bool setTransparent(Handle h, bool on);
bool isTransparent(Handle h);
bool hasBackgroundColor(Handle h);
bool getBackgroundColor(Handle h, uchar bgr0[4]);      // blue, green, red, reserved
bool setBackgroundColor(Handle h, const uchar* bgr0);  // same form; null clears it

// ---- drawing; FALSE when nothing was drawn
// The whole picture stretched into the rectangle (x, y, width, height). The GDI
// mode draws the nearest source pixel, the other mode smooths; both draw the
// same picture. Transparent pixels let the device show through only when the
// picture is marked transparent.
bool stretchDraw(Handle h, QPainter& painter, int x, int y, int width, int height);
// The `source` rectangle (picture pixels, top-down) into `target`; transparent
// pixels shown in `bgr` (blue, green, red) when given, over `background`
// stretched into `target` when given. An empty source means the whole picture.
bool stretchExDrawBackground(Handle h, QPainter& painter, const QRect& target, const QRect& source, bool,
                             const uchar* bgr, Handle background);
bool show(Handle h, QPainter& painter, int x = 0, int y = 0);           // natural size
bool stretch(Handle h, QPainter& painter, int x, int y, double zoom);   // scaled by zoom

// ---- saving and encoding
// Format codes of the encoder: 0 BMP, 1 ICO, 2 JPEG, 10 PCX, 13 PNG, 18 TIFF,
// 25 GIF, 30 JPEG 2000. PCX, GIF and JPEG 2000 have no writer here: encode
// gives an empty result for them.
QByteArray encode(Handle h, int code);
bool save(Handle h, const QString& fileName, int code);
// Saving by the name's extension (BMP when there is none that we write).
bool saveAs(Handle h, const QString& fileName);

// ---- EXIF of the file the picture was read from
int exifCount(Handle h, int model);
QString exifTagCommon(Handle h, const QString& name, int model);
QString exifTagShortName(Handle h, unsigned tag, int model);
QString exifTagDescription(Handle h, unsigned tag, int model);
QString exifTagValue(Handle h, unsigned tag, int model);

}  // namespace imagelib
