#pragma once

#include "layouts/descriptor.h"
#include "layouts/slotobject.h"

#include <QString>
#include <memory>

namespace layouts {

// One layout slot: descriptor, canvas object (owned), object text. Free when
// the descriptor is blank; empty when it is also without object.
struct Slot {
  Descriptor descriptor;
  std::unique_ptr<SlotObject> object;
  QString text;

  bool isFree() const { return descriptor.isBlank(); }
  bool isEmpty() const { return descriptor.isBlank() && !object; }
  void clear() {
    descriptor = Descriptor();
    object.reset();
    text.clear();
  }
};

}  // namespace layouts
