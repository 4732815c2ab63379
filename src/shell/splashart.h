#pragma once
// The splash picture. The build draws it and keeps its pixels among the program's resources;
// the program only reads them: decoding a compressed picture, or drawing this one with its two
// faces, cost more than the rest of the program's start.

#include <QByteArray>
#include <QImage>

namespace shell {

// The splash picture, 332 x 506 pixels, 24-bit colour.
QImage drawSplash();

// A picture kept as its pixels: its width and height as two 32-bit numbers, then its rows of
// 32-bit pixels as this machine holds them.
QByteArray splashData(const QImage& picture);
// The picture that such pixels hold; a null image when they do not make one.
QImage splashImage(const QByteArray& data);

}  // namespace shell
