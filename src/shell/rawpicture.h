#pragma once
// A picture kept as its pixels: its width and height as two 32-bit numbers, then its rows of
// 32-bit pixels as this machine holds them. The build keeps the splash picture so, among the
// program's resources; the program reads it where it lies, where decoding a compressed picture
// or drawing it with its two faces cost more than the rest of the program's start.

#include <QByteArray>
#include <QImage>

namespace shell {

QByteArray rawPictureData(const QImage& picture);
// The picture such pixels hold, reading them where they lie (the caller keeps a copy); a null
// image when they do not make one.
QImage rawPicture(const QByteArray& data);

}  // namespace shell
