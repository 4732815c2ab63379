/*
 * Opens an address file and shows it in a read-only data window. openServer trims the name and
 * sends the default address file to openDefault. Any other name is opened from the data folder
 * only when it exists, and is closed again with a warning when ADDRESSFILEPROBLEM returns text for
 * its table. The constructor hands the server to DATAWINDOW, then sets up a single-row browser and
 * the column settings. NOTIFY commits and refreshes after a name field changes, unless
 * writingAddress is set.
 */
#include "addressbook/mergedata.h"

#include <QHeaderView>
#include <QTableView>

#include "canvas/contextmenu.h"
#include "canvas/robrowser.h"
#include "db/errorhandler.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "merge/addressfiles.h"
#include "merge/maildata.h"

namespace addressbook {

namespace {

// Loops until the MAILDATA server is in use or the user picks anything but Retry in the error
// report. The server is returned either way, so the caller may get one that is not in use.
std::unique_ptr<db::DBSERVER> openDefault() {
  for (;;) {
    auto server = std::make_unique<merge::MAILDATA>(std::nullopt, true, false, std::nullopt, true);
    if (server->USED()) return server;
    // An empty MAKEERROR reports an Open job with the status message; otherwise the report names
    // the Create job with MAKEERROR's text.
    const bool made = server->MAKEERROR().isEmpty();
    const db::ErrorChoice choice =
        db::reportError(made ? db::TableJob::Open : db::TableJob::Create, server->DEFAULTPATH(),
                        made ? server->STATUS().message : server->MAKEERROR());
    if (choice != db::ErrorChoice::Retry) return server;
  }
}

std::unique_ptr<db::DBSERVER> openServer(const QString& file) {
  const QString name = file.trimmed();
  // The comparison ignores case and surrounding spaces, so any spelling of the default name takes
  // the MAILDATA path.
  if (name.compare(QString::fromLatin1(merge::DEFAULTADDRESSFILE), Qt::CaseInsensitive) == 0) return openDefault();
  auto server = std::make_unique<db::DBSERVER>();
  // A missing file leaves the server uninitialised, so USED() is false below and the unused server
  // is returned without a message.
  if (merge::ADDRESSFILEEXISTS(name)) server->INIT(files::inDataFolder(name), true, false);
  if (server->USED()) {
    const QString problem = merge::ADDRESSFILEPROBLEM(server->TABLE());
    // A table that opens but is not an address file is closed and reported; the closed server is
    // still returned.
    if (!problem.isEmpty()) {
      server->CLOSE();
      gui::messageBox(nullptr, QStringLiteral("Not an address file"), problem, gui::Icon::Warning, gui::Buttons::Ok);
    }
  }
  return server;
}

}  // namespace

MERGEDATA::MERGEDATA(QWidget* owner, const QString& file) : DATAWINDOW(owner, openServer(file)) {
  setObjectName(QStringLiteral("MERGEDATA"));
  SETBROWSER(new canvas::ROBROWSER(this));
  BROWSER()->setSelectionBehavior(QAbstractItemView::SelectRows);
  BROWSER()->setSelectionMode(QAbstractItemView::SingleSelection);
  // Row height is the font height plus 4 pixels, e.g. 13 + 4 = 17.
  BROWSER()->verticalHeader()->setDefaultSectionSize(BROWSER()->fontMetrics().height() + 4);
  VIEWTABLE();
  SETCOLUMN(QStringLiteral("TYPE"), {QStringLiteral("CODE"), 10, QStringLiteral("XXXXX")});
  SETCOLUMN(QStringLiteral("ZIP"), {QStringLiteral("ZIP"), 0, QStringLiteral("99999X9999")});
  SETCOLUMN(QStringLiteral("PHONE"), {QStringLiteral("PHONE"), 0, QStringLiteral("999X999X9999")});
  SETCOLUMN(QStringLiteral("STATE"), {QStringLiteral("STATE"), 0, QStringLiteral("!!")});
  REMOVECOLUMN(QStringLiteral("LIST"));
}

void MERGEDATA::NOTIFY(gui::NOTIFYKIND kind, const QString& description) {
  DATAWINDOW::NOTIFY(kind, description);
  // Only field changes on an open table count, and none while writingAddress is set. An address
  // written field by field therefore commits once at its end, not after its name fields.
  if (kind != gui::NOTIFYKIND::FIELDCHANGE || !SERVER()->USED() || writingAddress) return;
  if (description == QLatin1String("LASTNAME") || description == QLatin1String("FIRSTNAME")) {
    SERVER()->COMMIT();
    REFRESH();
  }
}

}  // namespace addressbook
