#pragma once
// Drawing a packed DIB held in a global memory block, and the palette made from its
// colour table.

#include <QList>
#include <QRgb>
#include <QtGlobal>

#include "twain/globalmem.h"

class QPainter;

namespace utilities {

// The DIB's colour table as palette entries (entry k carries colour k); empty (no
// palette) for a null block or a DIB without a colour table. A palette is a plain
// value here: nothing selects it into a device, so nothing has to be put back.
QList<QRgb> DIBCREATEPALETTE(twain::HGLOBAL dib);
// Draws the DIB with its top-left corner at (x, y): at its natural size when width or
// height is 0 (a top-down DIB draws upright), else stretched to width by height with
// the nearest source pixel. FALSE, and nothing drawn, when the block cannot be read as
// a DIB. A width or height of 2^31 or more is a numeric overflow.
bool DIBDRAW(QPainter& dc, twain::HGLOBAL dib, int x, int y, const QList<QRgb>* palette, quint32 width,
             quint32 height);
// The address of the pixels: after the header and the colour table.
const uchar* DIBBITSPTR(const uchar* dib);
// address + bytes; a sum beyond the top of the address space is a numeric overflow.
const uchar* PTRADD(const uchar* address, quint64 bytes);

}  // namespace utilities
