#pragma once
// The system's joysticks, behind an interface so that tests can move a fake one.
// Positions are raw 0..65535 per axis; buttons are bits 0..3 of a word.

#include <QString>
#include <functional>

namespace utilities {

// Joystick messages: the first joystick's, the second's is one higher.
enum : unsigned {
  MM_JOY1MOVE = 0x3A0, MM_JOY2MOVE = 0x3A1, MM_JOY1ZMOVE = 0x3A2, MM_JOY2ZMOVE = 0x3A3,
  MM_JOY1BUTTONDOWN = 0x3B5, MM_JOY2BUTTONDOWN = 0x3B6, MM_JOY1BUTTONUP = 0x3B7, MM_JOY2BUTTONUP = 0x3B8,
};

class JoystickBackend {
 public:
  struct Caps {
    unsigned axes = 0, buttons = 0, maxAxes = 0, maxButtons = 0;
    QString productName;
  };
  struct Position {
    unsigned x = 0, y = 0, z = 0, buttons = 0;
  };
  // message, wParam (buttons), lParam (x in the low word, y in the high word; z alone for a Z move)
  using Sink = std::function<void(unsigned message, unsigned wParam, unsigned lParam)>;
  // Told once when a captured joystick goes away; its capture has ended by then.
  using Lost = std::function<void()>;

  virtual ~JoystickBackend() = default;
  virtual unsigned deviceCount() = 0;
  // FALSE when the joystick is not plugged.
  virtual bool position(unsigned id, Position& out) = 0;
  virtual bool caps(unsigned id, Caps& out) = 0;
  virtual bool threshold(unsigned id, unsigned& out) = 0;
  virtual bool setThreshold(unsigned id, unsigned threshold) = 0;
  // Sends the joystick's changes to `sink` (moves only beyond the threshold) until
  // released, or until the device goes away, which `lost` is told.
  virtual bool capture(unsigned id, Sink sink, Lost lost) = 0;
  virtual void release(unsigned id) = 0;

  // The Linux joystick devices /dev/input/js0 and js1.
  static JoystickBackend& standard();
};

}  // namespace utilities
