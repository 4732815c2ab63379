#pragma once

#include "printrun/copysource.h"

namespace designers {

// The plain run: `n` copies of the layout itself.
class PlainCopies : public CopySource {
 public:
  explicit PlainCopies(int n) : n_(n) {}
  int count() const override { return n_; }

 private:
  int n_;
};

}  // namespace designers
