/*
 * Asks for a picture file through the program's shared file question, offering the picture types
 * first, and returns the path of the answer.
 */
#include "canvas/picturequestion.h"

#include "gui/ask.h"

namespace canvas {

QString GETIMAGEFILE(QWidget* owner) {
  gui::FileQuestion q;
  q.owner = owner;
  q.filter = QStringLiteral(
      "All Pictures (*.bmp *.jpg *.pcx *.tif);;All files (*.*);;BMP - OS/2 or Windows Bitmap (*.bmp);;"
      "JPG - JPEG - JFIF Compliant (*.jpg);;PCX - Zsoft Paintbrush (*.pcx);;TIF - Tagged Image File Format (*.tif)");
  return gui::asker().file(q).path;
}

}  // namespace canvas
