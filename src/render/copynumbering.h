#pragma once

#include <QString>

namespace layouts {
class Descriptor;
}

namespace designers {

// How a numbered run writes its numbers into the number fields of a copy.
class CopyNumbering {
 public:
  virtual ~CopyNumbering() = default;
  // The text the number field of descriptor `field` prints for number `n`.
  virtual QString numberText(int n, const layouts::Descriptor& field) const = 0;
};

}  // namespace designers
