#pragma once
// Draws the preview pictures of the stationery kinds and the splash picture. Used by the build to make the program's
// picture resources; the program itself only loads the results.

#include <QImage>
#include <QSize>
#include <QString>

namespace shell {

// The picture `name` ("ID_BK5", ...) at `size`, 24-bit colour; a null image for an unknown name.
QImage drawPreview(const QString& name, QSize size);

// The splash picture, 332 x 506 pixels, 24-bit colour.
QImage drawSplash();

}  // namespace shell
