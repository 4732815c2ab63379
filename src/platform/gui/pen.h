#pragma once
// PEN: a pen object holding one shared pen handle.

#include <QPen>
#include <memory>

namespace gui {

using HPEN = std::shared_ptr<const QPen>;

class PEN {
 public:
  PEN() = default;
  explicit PEN(const QPen& pen) : handle_(std::make_shared<const QPen>(pen)) {}
  const HPEN& HANDLE() const { return handle_; }
  // As BRUSH::FROMHANDLE: the held handle is replaced and nothing else changes.
  PEN& FROMHANDLE(HPEN handle);

 private:
  HPEN handle_;
};

}  // namespace gui
