#pragma once
// ZELICON: owns one icon. Its size is the largest the icon holds.

#include <QIcon>

#include "utilities/gui/zelimage.h"

namespace utilities {

class ZELICON : public ZELIMAGE {
 public:
  // Takes ownership of `icon` (made with new).
  explicit ZELICON(QIcon* icon = nullptr) : ZELIMAGE(quintptr(icon)) {}
  ~ZELICON() override { ZELICON::DESTROY(); }
  QIcon* icon() const { return reinterpret_cast<QIcon*>(handle_); }
  QSize SIZE() const override;
  ZELICON& DESTROY() override;
};

}  // namespace utilities
