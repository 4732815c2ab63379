#pragma once
// Opens a document, program or address with the desktop's own handler. Behind an
// interface so that tests can see what would be opened.

#include <QString>

namespace utilities {

class UrlHandler {
 public:
  virtual ~UrlHandler() = default;
  // FALSE when nothing could open it; callers do not look.
  virtual bool open(const QString& item) = 0;

  // The handler in use (the desktop's unless a test set another); null restores it.
  static UrlHandler& current();
  static void setCurrent(UrlHandler* handler);
};

}  // namespace utilities
