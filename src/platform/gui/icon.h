#pragma once
// ICON: an icon object holding one shared icon handle; the icon lives while anyone
// holds its handle.

#include <QIcon>
#include <memory>

namespace gui {

using HICON = std::shared_ptr<QIcon>;

class ICON {
 public:
  explicit ICON(HICON handle = {}) : handle_(std::move(handle)) {}
  virtual ~ICON() = default;
  const HICON& HANDLE() const { return handle_; }

 protected:
  HICON handle_;
};

}  // namespace gui
