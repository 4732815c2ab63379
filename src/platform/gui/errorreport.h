#pragma once
// The run time's error report for tables that cannot be opened, created or filled.
//
// The user is asked through the question seam (gui::asker()) with the buttons Abort,
// Retry and Ignore: Retry tries the operation again, Ignore goes on (the operation
// fails and the caller continues), Abort ends the program through the end handler.

#include <QString>
#include <functional>

#include "db/errorhandler.h"

namespace gui {

// The caption and text of the report; exposed so tests and callers can compare.
QString errorCaption(db::TableJob job);
QString errorText(db::TableJob job, const QString& file, const QString& reason);
// The text for a table that cannot be opened while another copy's restore holds it.
QString restoringText(const QString& file);

// Asks the user; on End the end handler runs (and, when it returns, End is returned). A table
// that another copy's claim keeps from opening is first waited for, a few seconds at most with
// the busy pointer: once that copy lets go it is opened again (Retry) without a question.
db::ErrorChoice askTableError(db::TableJob job, const QString& file, const QString& reason);
// Waits as that does, with the busy pointer, until `done` holds: for another copy of the program
// that has a table in use for a moment. TRUE when it held within the patience.
bool waitBusy(const std::function<bool()>& done);
// For tests: how long such a wait lasts, in milliseconds (5 seconds unless set), and `eachLook`,
// called at each look while it waits, so a test can see the pointer and let go.
void setClaimWait(int patienceMs, std::function<void()> eachLook = {});

// Makes askTableError the engine's error handler.
void installErrorReport();

// What "end" does: by default endProgramNow. The program's handler asks the save questions
// and then ends the program; when it returns, the user kept a window and the program goes
// on (the failing job fails, as after Ignore). Tests install a handler that records the request.
void setEndHandler(std::function<void()> handler);

// Ends the process at once with exit code 1: no caller of the failing job runs on. Windows
// closed a moment ago are deleted first, so their tables are closed.
[[noreturn]] void endProgramNow();

}  // namespace gui
