#pragma once
// The run time's error report for tables that cannot be opened, created or filled.
//
// The user is asked through the question seam (gui::asker()) with the buttons Abort,
// Retry and Ignore: Retry tries the operation again, Ignore goes on (the operation
// fails and the caller continues), Abort ends the program through the end handler.

#include <QString>
#include <functional>

namespace db {

enum class ErrorChoice { Retry, GoOn, End };

// "open", "create" or "fill" (append, copy, pack, zap).
enum class TableJob { Open, Create, Fill };

// The caption and text of the report; exposed so tests and callers can compare.
QString errorCaption(TableJob job);
QString errorText(TableJob job, const QString& file, const QString& reason);

// Asks the user; on End the end handler runs (and, when it returns, End is returned).
ErrorChoice reportError(TableJob job, const QString& file, const QString& reason);

// Runs `attempt` until it succeeds or the user goes on or ends; true on success.
// `reason` gives the failure text of the last attempt.
bool withErrorReport(TableJob job, const QString& file, const std::function<bool()>& attempt,
                     const std::function<QString()>& reason);

// What "end" does: by default the application quits at once with exit code 1.
// Tests install a handler that records the request.
void setEndHandler(std::function<void()> handler);

}  // namespace db
