#pragma once
// ZELHOOKWND: what a window hook needs: the window, the procedure it had, the object
// and method to receive its messages, and whether the default runs first.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace utilities {

struct ZELHOOKWND {
  QPointer<QWidget> HANDLE;
  std::function<bool(QEvent*)> WINPROC;
  QPointer<QObject> OBJECT;
  QString METHOD;
  bool DEFAULTFIRST = false;
};

}  // namespace utilities
