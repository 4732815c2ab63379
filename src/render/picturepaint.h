#pragma once
// Drawing picture files into a painter: stretched, turned, combined with what
// is already there (AND), or with one key colour left see-through, and the
// size of a picture fitted into its object's box.
//
// The combining rules are pure functions over 32-bit pixels (blue, green, red,
// alpha in memory). On a painter that can combine pixels (a QImage or a widget)
// they run as raster operations; on any other (a recording, a printer) the key
// colour becomes transparency and an AND-combined picture goes down as on white
// paper. Every stretch takes the nearest source pixel, so the key colour never
// blends into its neighbours.
//
// Rectangles are in the painter's logical coordinates; a negative width or
// height mirrors the picture along that axis.

#include "imagelib/imagelib.h"

#include <QRect>
#include <QRgb>
#include <QString>

class QPainter;

namespace canvas {

// The colour frame pictures leave see-through.
constexpr QRgb KEYCOLOUR = 0xFFDCC4DF;  // RGB(220, 196, 223)

// Picture file names are found as imaging::existingFile() finds them.

// The picture file loaded, made 32-bit and turned by `degrees` (clockwise),
// combined into (x, y, w, h) by destination AND source. A white picture leaves
// the destination as it was; a black one blackens it. FALSE when the file is
// missing or unreadable or nothing was drawn.
bool STRETCHDIBA(QPainter& dc, int x, int y, int w, int h, const QString& fileName, int degrees);
// As STRETCHDIBA, but drawn over the destination with every pixel of exactly
// KEYCOLOUR left out (the destination shows there).
bool STRETCHDIBT(QPainter& dc, int x, int y, int w, int h, const QString& fileName, int degrees);
// The frame picture's own drawing: STRETCHDIBT with the picture's GDI drawing
// switch off (both modes draw the same pixels here).
bool STRETCHDIBTC(QPainter& dc, int x, int y, int w, int h, const QString& fileName, int degrees);
// The picture file as it loads, plain copy.
bool STRETCHDIB(QPainter& dc, int x, int y, int w, int h, const QString& fileName);
// A picture held by the caller (not freed), plain copy. FALSE for handle 0.
bool STRETCHDIBPTR(QPainter& dc, int x, int y, int w, int h, imagelib::Handle image);

// The mask of the key colour: for each 4-byte pixel of `bits`, white where the
// pixel is KEYCOLOUR and black elsewhere, the alpha byte copied. `n` bytes
// (a multiple of 4). Returns `mask`.
uchar* MASKCOPY(uchar* mask, const uchar* bits, qsizetype n);
// Blackens (blue, green, red to 0, alpha kept) every pixel whose mask pixel is
// white. Returns `bits`.
uchar* TRANCOPY(uchar* bits, const uchar* mask, qsizetype n);
// Bytes of the colour table behind a bitmap header: 8, 64 or 1024 at 1, 4 or 8
// bits per pixel, else 0.
int WCPALETTESIZE_(const uchar* header);

// The picture an ordinary image object holds for the file `fileName`: loaded as it is and
// turned by `degrees` when that lies between 0 and 360, as a loaded layout turns it, in the
// pixels the object draws. Kept between paints by the file's state and the turn; null when
// the file cannot be had.
QImage heldPicture(const QString& fileName, int degrees);
// A held picture stretched into (x, y, w, h), smoothed as the image object draws it.
bool drawHeldPicture(QPainter& dc, int x, int y, int w, int h, const QImage& picture);
// The size of the picture a frame picture holds for `fileName` (its 32-bit copy, unturned);
// empty when the file does not give one.
QSize framePictureSize(const QString& fileName);

// The size at which an image object shows its picture fitted into its box (the object
// less its one-pixel border): proportions kept, never enlarged and never larger than the
// box. A picture never shrinks below one pixel either way. A picture of `picture` in an
// object of `object`.
QSize zoomSize(const QSize& object, const QSize& picture);

}  // namespace canvas
