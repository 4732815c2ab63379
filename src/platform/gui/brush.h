#pragma once
// BRUSH: a brush object holding one shared brush handle.

#include <QBrush>
#include <memory>

namespace gui {

using HBRUSH = std::shared_ptr<const QBrush>;

class BRUSH {
 public:
  BRUSH() = default;
  explicit BRUSH(const QBrush& brush) : handle_(std::make_shared<const QBrush>(brush)) {}
  const HBRUSH& HANDLE() const { return handle_; }
  // Takes `handle` in place of the one held and changes nothing else. Handles are
  // shared, so the brush the object made for itself is freed rather than lost, and a
  // handle it was given is never freed under the one who gave it.
  BRUSH& FROMHANDLE(HBRUSH handle);

 private:
  HBRUSH handle_;
};

}  // namespace gui
