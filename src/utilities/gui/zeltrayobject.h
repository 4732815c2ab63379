#pragma once
// ZELTRAYOBJECT: one icon with a tooltip in the notification area on behalf of an
// owner window, kept up to date while shown; activity on it reaches the owner as a
// TrayEvent of the callback message. Each object has an icon id of its own, so two
// objects of one owner are two icons. On a desktop without a notification area the
// object says so (HASTRAY) and shows nothing.

#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "utilities/gui/traybackend.h"

namespace utilities {

class ZELTRAYOBJECT {
 public:
  // Without an icon the window's icon, without a tooltip its title, without a message 0x8002.
  explicit ZELTRAYOBJECT(QWidget* window, const std::optional<QIcon>& icon = std::nullopt,
                         const std::optional<QString>& tooltip = std::nullopt,
                         std::optional<unsigned> message = std::nullopt, TrayBackend* backend = nullptr);
  ~ZELTRAYOBJECT();
  ZELTRAYOBJECT(const ZELTRAYOBJECT&) = delete;
  ZELTRAYOBJECT& operator=(const ZELTRAYOBJECT&) = delete;

  bool HASTRAY() const { return backend_->available(); }
  ZELTRAYOBJECT& SHOW();
  ZELTRAYOBJECT& HIDE();
  ZELTRAYOBJECT& REFRESH();
  ZELTRAYOBJECT& DESTROY();
  bool ISVISIBLE() const { return visible_; }
  std::optional<QIcon> ICON() const { return icon_; }
  std::optional<QIcon> ICON(const std::optional<QIcon>& icon);
  QString TOOLTIP() const { return tooltip_; }
  // Not a text (none): no tooltip.
  QString TOOLTIP(const std::optional<QString>& tooltip);
  unsigned MESSAGE() const { return record_.callbackMessage; }
  unsigned MESSAGE(std::optional<unsigned> message);
  QWidget* WINDOW() const { return window_; }
  // None takes the icon out of the notification area first.
  QWidget* WINDOW(QWidget* window);
  QWidget* OWNER() const { return WINDOW(); }
  QWidget* OWNER(QWidget* window) { return WINDOW(window); }
  const TrayRecord& record() const { return record_; }

 private:
  TrayBackend* backend_;
  QPointer<QWidget> window_;
  std::optional<QIcon> icon_;
  QString tooltip_;
  TrayRecord record_;
  bool visible_ = false;
  bool destroyed_ = false;
};

}  // namespace utilities
