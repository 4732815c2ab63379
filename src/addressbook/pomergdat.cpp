/*
 * Opens the address file for the post-card selection and shows it as a table.
 */
#include "addressbook/pomergdat.h"

#include "files/datafolder.h"
#include "merge/addressfiles.h"
#include "merge/maildata.h"

namespace addressbook {

namespace {

// A named, existing address file wins over the default one; with neither, an empty server comes
// back, so the window is still built.
std::unique_ptr<db::DBSERVER> openServer(const QString& file) {
  const QString name = file.trimmed();
  if (!name.isEmpty() && merge::ADDRESSFILEEXISTS(name))
    return std::make_unique<merge::MAILDATA>(files::inDataFolder(name), true, false);
  if (files::exists(merge::DEFAULTADDRESSPATH())) return std::make_unique<merge::MAILDATA>(std::nullopt, true, false);
  return std::make_unique<db::DBSERVER>();
}

}  // namespace

POMERGDAT::POMERGDAT(QWidget* owner, const QString& file) : DATAWINDOW(owner, openServer(file)) {
  setObjectName(QStringLiteral("POMERGDAT"));
  setWindowTitle(QStringLiteral("DataWindow Caption"));
  VIEWTABLE();
}

}  // namespace addressbook
