/*
 * Builds one event from a joystick message. A z message carries z in the low 16 bits of lParam,
 * while move and button messages carry x in the low 16 bits and y in the high 16 bits. Each value
 * is scaled by the control's matching range, and the axes a message does not carry stay -1.
 */
#include "utilities/gui/zeljoystickevent.h"

#include "utilities/gui/zeljoystickctrl.h"

namespace utilities {

ZELJOYSTICKEVENT::ZELJOYSTICKEVENT(unsigned message, unsigned wParam, unsigned lParam, const ZELJOYSTICKCTRL& c)
    : message_(message), buttons_(wParam) {
  if (message == MM_JOY1ZMOVE || message == MM_JOY2ZMOVE) {
    z_ = qint32(ZELJOYSTICKCTRL::scale(lParam & 0xFFFF, c.ZRANGE()));
  } else {
    x_ = qint32(ZELJOYSTICKCTRL::scale(lParam & 0xFFFF, c.XRANGE()));
    y_ = qint32(ZELJOYSTICKCTRL::scale(lParam >> 16, c.YRANGE()));
  }
}

}  // namespace utilities
