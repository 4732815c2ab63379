#pragma once
// ZELJOYSTICKEVENT: one joystick message with its positions scaled to the control's
// ranges (-1 for the axes it does not carry) and its button word.

#include "utilities/value.h"

namespace utilities {

class ZELJOYSTICKCTRL;

class ZELJOYSTICKEVENT : public Object {
 public:
  ZELJOYSTICKEVENT(unsigned message, unsigned wParam, unsigned lParam, const ZELJOYSTICKCTRL& control);
  unsigned MESSAGE() const { return message_; }
  qint32 POSX() const { return x_; }
  qint32 POSY() const { return y_; }
  qint32 POSZ() const { return z_; }
  bool ISBUTTON1DOWN() const { return buttons_ & 1; }
  bool ISBUTTON2DOWN() const { return buttons_ & 2; }
  bool ISBUTTON3DOWN() const { return buttons_ & 4; }
  bool ISBUTTON4DOWN() const { return buttons_ & 8; }

 private:
  unsigned message_;
  qint32 x_ = -1, y_ = -1, z_ = -1;
  unsigned buttons_;
};

}  // namespace utilities
