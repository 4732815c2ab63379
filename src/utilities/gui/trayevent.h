#pragma once
// The event a notification-area icon sends its owner: the event type is the icon's
// callback message, wParam its id and lParam what the mouse did (WM_LBUTTONDOWN...).

#include <QEvent>

namespace utilities {

enum : unsigned { WM_LBUTTONDOWN_ = 0x201, WM_LBUTTONUP_ = 0x202, WM_LBUTTONDBLCLK_ = 0x203, WM_RBUTTONDOWN_ = 0x204,
                  WM_RBUTTONUP_ = 0x205, WM_MBUTTONDOWN_ = 0x207, WM_MBUTTONUP_ = 0x208 };

class TrayEvent : public QEvent {
 public:
  TrayEvent(unsigned message, unsigned wParam, unsigned lParam)
      : QEvent(QEvent::Type(message)), wParam(wParam), lParam(lParam) {}
  const unsigned wParam;
  const unsigned lParam;
};

}  // namespace utilities
