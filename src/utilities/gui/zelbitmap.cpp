/*
 * Measures and frees the image-library picture a ZELBITMAP holds; a zero handle means no picture,
 * sized 0 by 0.
 */
#include "utilities/gui/zelbitmap.h"

namespace utilities {

QSize ZELBITMAP::SIZE() const {
  if (!handle_) return {0, 0};
  const auto h = imagelib::Handle(handle_);
  return {imagelib::width(h), imagelib::height(h)};
}

ZELBITMAP& ZELBITMAP::DESTROY() {
  if (handle_) imagelib::deleteImage(imagelib::Handle(handle_));
  // Zeroed, so a later DESTROY, such as the destructor's, frees nothing a second time.
  handle_ = 0;
  return *this;
}

}  // namespace utilities
