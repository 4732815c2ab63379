#pragma once
// PictureCache: pictures kept between paints. An object drawn from its stored file name alone
// would otherwise read and convert its file at every paint of the canvas. A key names the
// file as it is on disk (fileKey) and how the picture is turned and converted, so a file
// written again is read again at once. In a print run the run's one picture is used, so a
// run's copies share it. The store is bounded: the least recently used pictures go first.

#include <QImage>
#include <QString>
#include <functional>

namespace draw {

class PictureCache {
 public:
  // The picture for `key`, made by `make` when it is not kept.
  static QImage picture(const QString& key, const std::function<QImage()>& make);
  // How many times `make` was called (reads of a file), for the tests.
  static int made();
  // Pixel bytes the store keeps at most; older pictures are let go first.
  static void setBudget(qint64 bytes);
  static void clear();
};

}  // namespace draw
