#include "gui/errorreport.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>

#include "db/tableclaim.h"
#include "gui/ask.h"

namespace gui {

using db::ErrorChoice;
using db::TableJob;

namespace {
std::function<void()>& endHandler() {
  static std::function<void()> h;
  return h;
}

// A restore or an update holds a table for moments, unless a question of its own is up.
struct ClaimWait {
  int patienceMs = 5000;
  std::function<void()> eachLook;
};
ClaimWait& claimWait() {
  static ClaimWait wait;
  return wait;
}

// Waits until no claim holds `file`, within the patience, with the busy pointer; TRUE when the
// claim was let go.
bool claimLetGo(const QString& file) { return waitBusy([&file] { return !db::claimedElsewhere(file); }); }
}  // namespace

bool waitBusy(const std::function<bool()>& done) {
  const bool pointer = qGuiApp != nullptr;  // a program without windows shows none
  if (pointer) QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  const QDeadlineTimer patience(claimWait().patienceMs);
  bool held = false;
  for (;;) {
    if (claimWait().eachLook) claimWait().eachLook();
    if ((held = done()) || patience.hasExpired()) break;
    QThread::msleep(20);
  }
  if (pointer) QGuiApplication::restoreOverrideCursor();
  return held;
}

void setClaimWait(int patienceMs, std::function<void()> eachLook) {
  claimWait() = {patienceMs, std::move(eachLook)};
}

QString errorCaption(TableJob job) {
  switch (job) {
    case TableJob::Open: return QStringLiteral("Table Open Error");
    case TableJob::Create: return QStringLiteral("Table Create Error");
    case TableJob::Fill: return QStringLiteral("Table Write Error");
  }
  return QStringLiteral("Table Error");
}

QString errorText(TableJob job, const QString& file, const QString& reason) {
  QString what;
  switch (job) {
    case TableJob::Open: what = QStringLiteral("The table %1 cannot be opened."); break;
    case TableJob::Create: what = QStringLiteral("The table %1 cannot be created."); break;
    case TableJob::Fill: what = QStringLiteral("The table %1 cannot be written."); break;
  }
  QString text = what.arg(QDir::toNativeSeparators(file));
  if (!reason.isEmpty()) text += QStringLiteral("\n") + reason;
  text += QStringLiteral("\n\nAbort ends the program, Retry tries again, Ignore goes on without it.");
  return text;
}

void setEndHandler(std::function<void()> handler) { endHandler() = std::move(handler); }

void endProgramNow() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  std::fflush(nullptr);
  // No destructor of the failing job's objects may run: they would finish what it started.
  std::_Exit(EXIT_FAILURE);
}

QString restoringText(const QString& file) {
  return QStringLiteral("Another copy of Stationcraft (on this computer or another) is restoring or updating the "
                        "data files at this moment, and %1 cannot be opened until it is done.\n\nWait until that "
                        "copy is done (a restore says when it is complete), then choose Retry. Ignore goes on "
                        "without the table, Abort ends the program.")
      .arg(QDir::toNativeSeparators(file));
}

ErrorChoice askTableError(TableJob job, const QString& file, const QString& reason) {
  // A table a restore holds is no fault of the table: the program waits for the restore a
  // little, and then the user does.
  const bool restoring = job == TableJob::Open && db::claimedElsewhere(file);
  if (restoring && claimLetGo(file)) return ErrorChoice::Retry;
  const int a = messageBox(nullptr, restoring ? QStringLiteral("Data files being restored or updated") : errorCaption(job),
                           restoring ? restoringText(file) : errorText(job, file, reason),
                           restoring ? Icon::Warning : Icon::Error, Buttons::AbortRetryIgnore);
  if (a == Retry) return ErrorChoice::Retry;
  if (a == Abort) {
    // A job of the end itself (a save asked for on the way out) that fails again only fails:
    // the end that is under way goes on with its other questions.
    static bool ending = false;
    if (ending) return ErrorChoice::End;
    if (!endHandler()) endProgramNow();
    ending = true;
    endHandler()();
    ending = false;
    return ErrorChoice::End;
  }
  // Ignore, or the box closed without a choice: go on without the table.
  return ErrorChoice::GoOn;
}

void installErrorReport() { db::setErrorHandler(&askTableError); }

}  // namespace gui
