#pragma once
// ZELJOYSTICKCTRL: connects joystick 0 or 1 to a window. It answers questions about
// the device by polling, and once opened hands each joystick message to its owner as
// ONZELJOYBUTTONDOWN, ONZELJOYBUTTONUP, ONZELJOYMOVE or ONZELJOYZMOVE(event), when the
// owner has that method. Positions are scaled to the control's ranges.

#include <QWidget>

#include "utilities/gui/joystickbackend.h"
#include "utilities/gui/range.h"

namespace utilities {

class ZELJOYSTICKCTRL : public QWidget {
  Q_OBJECT
 public:
  explicit ZELJOYSTICKCTRL(QWidget* owner, JoystickBackend* backend = nullptr);
  ~ZELJOYSTICKCTRL() override;

  // Captures the joystick (none: the current identifier). Only 0 and 1 name a
  // joystick: any other identifier returns FALSE and captures nothing.
  bool OPEN(std::optional<unsigned> identifier = std::nullopt);
  ZELJOYSTICKCTRL& CLOSE();
  void DESTROY() { CLOSE(); }
  // Handles one joystick message; the backend's capture sends them here.
  void DISPATCH(unsigned message, unsigned wParam, unsigned lParam);

  bool ISDRIVER() const { return deviceCount_ != 0; }
  bool ISPLUGGED() const;
  bool ISOPEN() const { return open_; }
  unsigned IDENTIFIER() const { return identifier_; }
  // Ignored while open and for anything but 0 and 1; the threshold goes along.
  unsigned IDENTIFIER(unsigned identifier);
  unsigned INTERVAL() const;
  unsigned INTERVAL(unsigned threshold);
  unsigned AXESCOUNT() const;
  unsigned BUTTONSCOUNT() const;
  unsigned MAXAXES() const;
  unsigned MAXBUTTONS() const;
  QString PRODUCTNAME() const;
  unsigned POSX() const;
  unsigned POSY() const;
  unsigned POSZ() const;
  bool ISBUTTON1DOWN() const { return button_(0); }
  bool ISBUTTON2DOWN() const { return button_(1); }
  bool ISBUTTON3DOWN() const { return button_(2); }
  bool ISBUTTON4DOWN() const { return button_(3); }
  RANGE XRANGE() const { return xRange_; }
  RANGE YRANGE() const { return yRange_; }
  RANGE ZRANGE() const { return zRange_; }
  RANGE XRANGE(RANGE r) { return xRange_ = r; }
  RANGE YRANGE(RANGE r) { return yRange_ = r; }
  RANGE ZRANGE(RANGE r) { return zRange_ = r; }

  // lo + p / 65535 * (hi - lo - 1), the fraction dropped: raw 65535 gives hi - 1.
  static qint64 scale(unsigned raw, const RANGE& range);

 signals:
  // The captured joystick went away: the control is closed.
  void deviceLost(unsigned identifier);

 private:
  bool GETDEVCAPS_(JoystickBackend::Caps& caps) const;
  bool button_(int bit) const;
  JoystickBackend* backend_;
  unsigned deviceCount_;
  unsigned identifier_ = 0;
  bool open_ = false;
  RANGE xRange_, yRange_, zRange_;
};

}  // namespace utilities
