/*
 * Wraps joystick 0 or 1 behind a JoystickBackend, using the standard backend when none is given.
 * The queries (caps, positions, buttons, threshold) ask the backend each time and return 0, an
 * empty string or FALSE when there is no driver or no device. OPEN captures the device with two
 * callbacks: messages go to DISPATCH, which turns them into ZELJOYSTICKEVENTs for the owner's
 * ONZELJOY methods, and loss clears open_ and emits deviceLost. CLOSE releases the capture, and
 * the destructor calls it.
 */
#include "utilities/gui/zeljoystickctrl.h"

#include <QPointer>
#include <cmath>

#include "utilities/gui/zeljoystickevent.h"
#include "utilities/ownercall.h"

namespace utilities {

qint64 ZELJOYSTICKCTRL::scale(unsigned raw, const RANGE& r) {
  // Maps a raw value in 0..65535 onto the range. For the range 0..100, raw 32767 gives 0 + 0.49999
  // * 99 = 49.49, which truncates to 49, and raw 65535 gives 99.
  return qint64(std::trunc(double(r.min) + (double(raw) / 65535.0) * double(r.max - r.min - 1)));
}

ZELJOYSTICKCTRL::ZELJOYSTICKCTRL(QWidget* owner, JoystickBackend* backend)
    : QWidget(owner), backend_(backend ? backend : &JoystickBackend::standard()) {
  hide();
  // The device count is read only once, here; ISDRIVER depends on it, and so does every query
  // through ISPLUGGED.
  deviceCount_ = backend_->deviceCount();
  // Sets joystick 0's threshold to 0 if that joystick is plugged.
  INTERVAL(0);
}

ZELJOYSTICKCTRL::~ZELJOYSTICKCTRL() { CLOSE(); }

bool ZELJOYSTICKCTRL::ISPLUGGED() const {
  JoystickBackend::Position p;
  return ISDRIVER() && backend_->position(identifier_, p);
}

unsigned ZELJOYSTICKCTRL::IDENTIFIER(unsigned identifier) {
  if (open_ || identifier > 1) return identifier_;
  // The old joystick's threshold is read first so it can be given to the new one; a joystick that
  // is not plugged reads 0 and takes nothing.
  const unsigned threshold = INTERVAL();
  identifier_ = identifier;
  INTERVAL(threshold);
  return identifier_;
}

unsigned ZELJOYSTICKCTRL::INTERVAL() const {
  unsigned t = 0;
  if (ISPLUGGED() && backend_->threshold(identifier_, t)) return t;
  return 0;
}

unsigned ZELJOYSTICKCTRL::INTERVAL(unsigned threshold) {
  if (!ISPLUGGED()) return 0;
  return backend_->setThreshold(identifier_, threshold) ? threshold : 0;
}

bool ZELJOYSTICKCTRL::OPEN(std::optional<unsigned> identifier) {
  const unsigned id = identifier.value_or(identifier_);
  if (id > 1) return false;  // no such joystick: nothing else is captured in its place
  // Any capture is released before switching, because IDENTIFIER refuses to change the joystick
  // while the control is open.
  if (id != identifier_) {
    CLOSE();
    IDENTIFIER(id);
  }
  if (!open_ && ISPLUGGED()) {
    // The callbacks hold a guarded pointer, so a message or a loss that arrives after the control
    // is destroyed does nothing.
    QPointer<ZELJOYSTICKCTRL> self(this);
    open_ = backend_->capture(
        identifier_,
        [self](unsigned m, unsigned w, unsigned l) {
          if (self) self->DISPATCH(m, w, l);
        },
        [self] {
          if (!self) return;
          self->open_ = false;
          emit self->deviceLost(self->identifier_);
        });
  }
  return open_;
}

ZELJOYSTICKCTRL& ZELJOYSTICKCTRL::CLOSE() {
  if (open_) {
    backend_->release(identifier_);
    open_ = false;
  }
  return *this;
}

void ZELJOYSTICKCTRL::DISPATCH(unsigned message, unsigned wParam, unsigned lParam) {
  QString name;
  switch (message) {
    case MM_JOY1BUTTONDOWN: case MM_JOY2BUTTONDOWN: name = QStringLiteral("ONZELJOYBUTTONDOWN"); break;
    case MM_JOY1BUTTONUP: case MM_JOY2BUTTONUP: name = QStringLiteral("ONZELJOYBUTTONUP"); break;
    case MM_JOY1MOVE: case MM_JOY2MOVE: name = QStringLiteral("ONZELJOYMOVE"); break;
    case MM_JOY1ZMOVE: case MM_JOY2ZMOVE: name = QStringLiteral("ONZELJOYZMOVE"); break;
    // Any other message reaches no owner method.
    default: return;
  }
  auto event = std::make_shared<ZELJOYSTICKEVENT>(message, wParam, lParam, *this);
  // The owner is the parent widget, and sendToOwner receives the event as a single shared Object
  // value.
  sendToOwner(parentWidget(), name, {Value(std::shared_ptr<Object>(event))});
}

bool ZELJOYSTICKCTRL::GETDEVCAPS_(JoystickBackend::Caps& caps) const {
  return ISPLUGGED() && backend_->caps(identifier_, caps);
}

unsigned ZELJOYSTICKCTRL::AXESCOUNT() const {
  JoystickBackend::Caps c;
  return GETDEVCAPS_(c) ? c.axes : 0;
}
unsigned ZELJOYSTICKCTRL::BUTTONSCOUNT() const {
  JoystickBackend::Caps c;
  return GETDEVCAPS_(c) ? c.buttons : 0;
}
unsigned ZELJOYSTICKCTRL::MAXAXES() const {
  JoystickBackend::Caps c;
  return GETDEVCAPS_(c) ? c.maxAxes : 0;
}
unsigned ZELJOYSTICKCTRL::MAXBUTTONS() const {
  JoystickBackend::Caps c;
  return GETDEVCAPS_(c) ? c.maxButtons : 0;
}
QString ZELJOYSTICKCTRL::PRODUCTNAME() const {
  JoystickBackend::Caps c;
  return GETDEVCAPS_(c) ? c.productName : QString();
}

namespace {
// A scaled position below zero, which a range with a negative minimum can give, is reported as 0.
unsigned toUnsigned(qint64 v) { return v < 0 ? 0u : unsigned(v); }
}  // namespace

unsigned ZELJOYSTICKCTRL::POSX() const {
  JoystickBackend::Position p;
  return ISPLUGGED() && backend_->position(identifier_, p) ? toUnsigned(scale(p.x, xRange_)) : 0;
}
unsigned ZELJOYSTICKCTRL::POSY() const {
  JoystickBackend::Position p;
  return ISPLUGGED() && backend_->position(identifier_, p) ? toUnsigned(scale(p.y, yRange_)) : 0;
}
unsigned ZELJOYSTICKCTRL::POSZ() const {
  JoystickBackend::Position p;
  return ISPLUGGED() && backend_->position(identifier_, p) ? toUnsigned(scale(p.z, zRange_)) : 0;
}
bool ZELJOYSTICKCTRL::button_(int bit) const {
  JoystickBackend::Position p;
  // Bit 0 is button 1, so ISBUTTON3DOWN tests the value 4 in the button mask.
  return ISPLUGGED() && backend_->position(identifier_, p) && (p.buttons & (1u << bit));
}

}  // namespace utilities
