/*
 * Keeps one installed error handler in a function-local static, swaps it on request and routes
 * each report through it, retrying an attempt for as long as the handler answers Retry.
 */
#include "db/errorhandler.h"

namespace db {

namespace {
ErrorHandler& handler() {
  static ErrorHandler h;
  return h;
}
}  // namespace

ErrorHandler setErrorHandler(ErrorHandler h) {
  ErrorHandler old = std::move(handler());
  handler() = std::move(h);
  return old;
}

ErrorChoice reportError(TableJob job, const QString& file, const QString& reason) {
  // An empty handler counts as going on, so the caller's operation simply fails.
  return handler() ? handler()(job, file, reason) : ErrorChoice::GoOn;
}

bool withErrorReport(TableJob job, const QString& file, const std::function<bool()>& attempt,
                     const std::function<QString()>& reason) {
  for (;;) {
    if (attempt()) return true;
    if (reportError(job, file, reason()) != ErrorChoice::Retry) return false;
  }
}

}  // namespace db
