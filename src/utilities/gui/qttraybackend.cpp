/*
 * Keeps one QSystemTrayIcon and the latest TrayRecord per id. add makes the icon, modify refreshes
 * its picture and tip, and remove drops both. A click reads the stored record when it happens, so
 * modify also changes where events go.
 */
#include "utilities/gui/qttraybackend.h"

#include <QCoreApplication>
#include <QSystemTrayIcon>

#include "utilities/gui/trayevent.h"

namespace utilities {

TrayBackend& TrayBackend::standard() {
  static QtTrayBackend backend;
  return backend;
}

QtTrayBackend::~QtTrayBackend() { qDeleteAll(icons_); }

bool QtTrayBackend::available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void QtTrayBackend::add(const TrayRecord& record) {
  const Key key = record.id;
  // Without an owner, or for an id already shown, only an existing icon is updated; with no icon,
  // nothing happens.
  if (!record.owner || icons_.contains(key)) return modify(record);
  auto* icon = new QSystemTrayIcon;
  icons_.insert(key, icon);
  QObject::connect(icon, &QSystemTrayIcon::activated, icon, [this, key](QSystemTrayIcon::ActivationReason why) {
    // Looked up per click: after remove, the default record has no owner and nothing is posted.
    const TrayRecord r = records_.value(key);
    if (!r.owner || !(r.flags & NIF_MESSAGE)) return;
    const auto post = [&r](unsigned what) {
      QCoreApplication::postEvent(r.owner, new TrayEvent(r.callbackMessage, r.id, what));
    };
    switch (why) {
      case QSystemTrayIcon::Trigger: post(WM_LBUTTONDOWN_); post(WM_LBUTTONUP_); break;
      case QSystemTrayIcon::DoubleClick: post(WM_LBUTTONDBLCLK_); break;
      case QSystemTrayIcon::Context: post(WM_RBUTTONUP_); break;
      case QSystemTrayIcon::MiddleClick: post(WM_MBUTTONUP_); break;
      default: break;
    }
  });
  // Must follow the insert into icons_, or modify finds no icon and returns.
  modify(record);
  icon->show();
}

void QtTrayBackend::modify(const TrayRecord& record) {
  const Key key = record.id;
  QSystemTrayIcon* icon = icons_.value(key);
  if (!icon) return;
  records_.insert(key, record);
  // With the flag bit clear, the icon or tip is emptied.
  icon->setIcon((record.flags & NIF_ICON) ? record.icon : QIcon());
  icon->setToolTip((record.flags & NIF_TIP) ? record.tip : QString());
}

void QtTrayBackend::remove(const TrayRecord& record) {
  const Key key = record.id;
  delete icons_.take(key);
  records_.remove(key);
}

}  // namespace utilities
