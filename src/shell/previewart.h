#pragma once
// Draws the splash picture. Used by the build to make the program's picture resource; the program itself only
// loads the result.

#include <QImage>

namespace shell {

// The splash picture, 332 x 506 pixels, 24-bit colour.
QImage drawSplash();

}  // namespace shell
