#pragma once
// PictureRun: pictures made once per print run.
//
// A print run draws the same pictures into every copy. While a PictureRun lives, a picture
// asked for by its key (its file, how it is turned and converted) is read and converted the
// first time only; every later copy gets the very same QImage, so a recording of a thousand
// copies holds one picture and a PDF embeds it once (Qt's PDF engine keeps an image it
// has written by the image's cache key). Runs may nest or overlap: the pictures are kept
// until the last one ends. Without a run every call makes its picture afresh, as the
// screen wants (a file changed on disk shows at once).

#include <QImage>
#include <QString>
#include <functional>

namespace draw {

class PictureRun {
 public:
  PictureRun();
  ~PictureRun();
  PictureRun(const PictureRun&) = delete;
  PictureRun& operator=(const PictureRun&) = delete;

  // The picture for `key`: made by `make` once in a run, every time outside one.
  static QImage picture(const QString& key, const std::function<QImage()>& make);
  // Whether a run is in hand.
  static bool active();
  // How many pictures the run in hand has made (0 outside a run).
  static int made();
};

// The part of a picture key that names a file as it is on disk now: a file written again
// during a run is a different picture.
QString fileKey(const QString& path);

}  // namespace draw
