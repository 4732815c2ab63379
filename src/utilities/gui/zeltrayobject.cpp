/*
 * Shows, updates and removes one notification-area icon through a TrayBackend, which is the one
 * given or else the standard one. The setters keep a TrayRecord in step with the icon, tooltip,
 * callback message and owner. Each setter then calls REFRESH, which passes the record to the
 * backend only while the icon is shown. SHOW adds the icon on first use and modifies it
 * afterwards. After DESTROY, which the destructor also calls, SHOW does nothing more.
 */
#include "utilities/gui/zeltrayobject.h"

namespace utilities {

namespace {
// Shared by every object in the process, so each object gets its own id.
unsigned nextIconId = 0;
}

ZELTRAYOBJECT::ZELTRAYOBJECT(QWidget* window, const std::optional<QIcon>& icon,
                             const std::optional<QString>& tooltip, std::optional<unsigned> message,
                             TrayBackend* backend)
    : backend_(backend ? backend : &TrayBackend::standard()) {
  // The counter is pre-incremented, so the first object gets id 1.
  record_.id = ++nextIconId;
  // Without a window, no icon, tooltip or message is put into the record.
  if (window) {
    WINDOW(window);
    ICON(icon ? icon : std::optional<QIcon>(window->windowIcon()));
    TOOLTIP(tooltip ? tooltip : std::optional<QString>(window->windowTitle()));
    MESSAGE(message);
  }
}

ZELTRAYOBJECT::~ZELTRAYOBJECT() { DESTROY(); }

ZELTRAYOBJECT& ZELTRAYOBJECT::SHOW() {
  // A destroyed object is never added back.
  if (destroyed_ || !backend_->available()) return *this;  // no notification area: nothing to show
  if (visible_) {
    backend_->modify(record_);
  } else {
    backend_->add(record_);
    visible_ = true;
  }
  return *this;
}

ZELTRAYOBJECT& ZELTRAYOBJECT::HIDE() {
  if (visible_) {
    backend_->remove(record_);
    visible_ = false;
  }
  return *this;
}

ZELTRAYOBJECT& ZELTRAYOBJECT::REFRESH() {
  // Before the first SHOW, setters only change the record, and SHOW sends it later.
  if (visible_) SHOW();
  return *this;
}

ZELTRAYOBJECT& ZELTRAYOBJECT::DESTROY() {
  HIDE();
  destroyed_ = true;
  return *this;
}

std::optional<QIcon> ZELTRAYOBJECT::ICON(const std::optional<QIcon>& icon) {
  icon_ = icon;
  if (icon) {
    record_.flags |= NIF_ICON;
    record_.icon = *icon;
  } else {
    record_.flags &= ~NIF_ICON;
  }
  REFRESH();
  return icon_;
}

QString ZELTRAYOBJECT::TOOLTIP(const std::optional<QString>& tooltip) {
  if (tooltip) {
    tooltip_ = *tooltip;
    record_.flags |= NIF_TIP;
    // Only the first 63 characters reach the backend, while TOOLTIP() returns the full text.
    record_.tip = tooltip->left(63);
  } else {
    tooltip_.clear();
    record_.flags &= ~NIF_TIP;
    record_.tip.clear();
  }
  REFRESH();
  return tooltip_;
}

unsigned ZELTRAYOBJECT::MESSAGE(std::optional<unsigned> message) {
  // With no message given, 0x8002 is used.
  record_.callbackMessage = message.value_or(0x8002);
  REFRESH();
  return record_.callbackMessage;
}

QWidget* ZELTRAYOBJECT::WINDOW(QWidget* window) {
  // The icon is removed before the owner is cleared, so the REFRESH below sends nothing.
  if (!window) HIDE();
  window_ = window;
  record_.owner = window;
  REFRESH();
  return window_;
}

}  // namespace utilities
