/*
 * Tests whether the chosen folder holds "layout.dbf", warning and falling back to the data folder
 * when it does not.
 */
#include "layouts/netpath.h"

#include "files/datafolder.h"
#include "layouts/preferences.h"
#include "utilities/question.h"

namespace layouts {

QString GETNETPATH(const QString& netPath) {
  const QString p = netPath.trimmed();
  // A blank path tests the data folder's table and is returned blank.
  const QString table = p.isEmpty() ? files::inDataFolder(QStringLiteral("layout.dbf")) : p + QStringLiteral("layout.dbf");
  if (files::exists(table)) return p;
  utilities::askUser(utilities::Question::Warning, QStringLiteral("Invalid network path"),
                     QStringLiteral("No data files could be found, local data files will be used."));
  return QString();
}

QString GETNETPATH() { return GETNETPATH(NETPATH()); }

}  // namespace layouts
