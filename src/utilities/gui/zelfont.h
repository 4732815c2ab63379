#pragma once
// ZelFont: a font object of the utility library: a description (LogFont) that can be
// filled from a font handle's description and made into a Qt font.

#include <QFont>

#include "utilities/gui/logfont.h"

namespace utilities {

class ZelFont {
 public:
  ZelFont() = default;
  // Takes every field of the handle's description as it is: escapement, orientation
  // and weight keep their sign (an escapement of -900 is a legal turn).
  ZelFont& FROMHANDLE(const LogFont& handle);
  const LogFont& description() const { return lf_; }
  bool changed() const { return changed_; }
  // The Qt font of the description (escapement is the drawer's business).
  QFont CREATE() const;

 private:
  LogFont lf_;
  bool changed_ = false;
};

}  // namespace utilities
