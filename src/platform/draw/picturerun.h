#pragma once
// PictureRun: pictures made once per print run.
//
// A print run draws the same pictures into every copy. While a PictureRun lives, a picture
// asked for by its key (its file, how it is turned and converted) is read and converted the
// first time only; every later copy gets the very same QImage, so a recording of a thousand
// copies holds one picture and a PDF embeds it once (Qt's PDF engine keeps an image it
// has written by the image's cache key). Runs may nest or overlap: the pictures are kept
// until the last one ends. Without a run every call makes its picture afresh, as the
// screen wants (a file changed on disk shows at once). A run also finds each picture's file
// and names it once: every copy of a run shows the file as the run's first copy found it.

#include <QImage>
#include <QString>
#include <QtGlobal>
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
  // The text for `key` (a file found from a stored name, a file's key): made by `make` once
  // in a run, every time outside one. A copy then asks the file system nothing.
  static QString text(const QString& key, const std::function<QString()>& make);
  // Which run is in hand: a number no earlier run had, 0 outside a run.
  static quint64 serial();
};

// The part of a picture key that names a file as it is on disk now: a file written again
// after a run is a different picture (within a run, as the run first named it).
QString fileKey(const QString& path);

}  // namespace draw
