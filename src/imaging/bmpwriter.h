#pragma once
// The writer of BMP files from packed DIBs (a scanner's transfer).

#include "imagelib/dibheader.h"

#include <QByteArray>
#include <QString>

namespace imaging {

using imagelib::DIBCOLORCOUNT;
using imagelib::DIBCOLORTABLESIZE;
using imagelib::DIBHASINFOHEADER;

// bfOffBits of the file for this DIB: 14 + header + BI_BITFIELDS masks (12
// after a 40-byte header) + colour table; 0 when the header is not a 12-byte
// core header nor one of 40 bytes or more, or when header and colour table do
// not lie inside the block.
quint64 dibFileOffBits(const QByteArray& dib);

// Writes "BM", bfSize (block + 14), two zero words, bfOffBits, then the whole
// block unchanged, replacing a file of that name. The file is written to a
// temporary and renamed into place, so a failed write leaves no partial file
// and an existing file whole. FALSE when the DIB is unusable or any write fails.
bool WRITEDIBBMP(const QByteArray& dib, const QString& fileName);

}  // namespace imaging
