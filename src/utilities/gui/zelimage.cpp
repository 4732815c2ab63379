#include "utilities/gui/zelimage.h"

namespace utilities {

ZELIMAGE& ZELIMAGE::SETHANDLE(quintptr handle) {
  // Releasing the handle about to be stored would leave the object holding a dead one.
  if (handle == 0 || handle == handle_) return *this;
  if (handle_) DESTROY();
  handle_ = handle;
  return *this;
}

}  // namespace utilities
