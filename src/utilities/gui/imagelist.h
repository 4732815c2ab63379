#pragma once
// A list of images of one size, as the bitmap buttons show them (0 normal, 1 pressed,
// 2 hot, 3 disabled).

#include <QList>
#include <QPixmap>

namespace utilities {

class ImageList {
 public:
  explicit ImageList(QSize iconSize) : iconSize_(iconSize) {}
  QSize iconSize() const { return iconSize_; }
  int count() const { return int(images_.size()); }
  // Adds the image scaled to the list's size; returns its index.
  int add(const QPixmap& image) {
    images_.append(image.size() == iconSize_ ? image : image.scaled(iconSize_));
    return count() - 1;
  }
  QPixmap image(int index) const { return images_.value(index); }

 private:
  QSize iconSize_;
  QList<QPixmap> images_;
};

}  // namespace utilities
