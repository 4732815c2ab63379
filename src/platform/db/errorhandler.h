#pragma once
// What happens when a table cannot be opened, created or filled.
//
// The engine asks the installed handler, which chooses to retry, to go on without the table
// (the operation fails and the caller continues) or to end. The program installs its
// run-time error report, which asks the user; with no handler installed the job goes on.

#include <QString>
#include <functional>

namespace db {

enum class ErrorChoice { Retry, GoOn, End };

// "open", "create" or "fill" (append, copy, pack, zap).
enum class TableJob { Open, Create, Fill };

using ErrorHandler = std::function<ErrorChoice(TableJob job, const QString& file, const QString& reason)>;

// Installs `handler` and returns the one it replaces; an empty one goes on.
ErrorHandler setErrorHandler(ErrorHandler handler);

// What the installed handler chose.
ErrorChoice reportError(TableJob job, const QString& file, const QString& reason);

// Runs `attempt` until it succeeds or the handler goes on or ends; true on success.
// `reason` gives the failure text of the last attempt.
bool withErrorReport(TableJob job, const QString& file, const std::function<bool()>& attempt,
                     const std::function<QString()>& reason);

}  // namespace db
