#pragma once

#include "layouts/descriptor.h"

#include <QString>

namespace layouts {

// One layout slot: its descriptor and its object text. Free (and empty) when the
// descriptor is blank. The windows that show a slot keep their own editors of it.
struct Slot {
  Descriptor descriptor;
  QString text;

  bool isFree() const { return descriptor.isBlank(); }
  bool isEmpty() const { return isFree(); }
  void clear() {
    descriptor = Descriptor();
    text.clear();
  }
};

}  // namespace layouts
