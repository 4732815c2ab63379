/*
 * Routes every request to open a document or address either to a handler a test installed or to a
 * desktop handler created on first use.
 */
#include "utilities/gui/urlhandler.h"

#include <QDesktopServices>
#include <QUrl>

namespace utilities {

namespace {

class DesktopUrlHandler : public UrlHandler {
 public:
  // QUrl::fromUserInput turns a bare local path into a file URL and a bare host name into a web
  // address before the desktop opens it.
  bool open(const QString& item) override { return QDesktopServices::openUrl(QUrl::fromUserInput(item)); }
};

// Not owned; a null pointer falls back to the desktop handler.
UrlHandler* handlerInUse = nullptr;

}  // namespace

UrlHandler& UrlHandler::current() {
  static DesktopUrlHandler desktop;
  return handlerInUse ? *handlerInUse : desktop;
}

void UrlHandler::setCurrent(UrlHandler* handler) { handlerInUse = handler; }

}  // namespace utilities
