#include "layouts/netpath.h"

#include "files/datafolder.h"
#include "gui/ask.h"
#include "layouts/preferences.h"

namespace layouts {

QString GETNETPATH(const QString& netPath) {
  const QString p = netPath.trimmed();
  const QString table = p.isEmpty() ? files::inDataFolder(QStringLiteral("layout.dbf")) : p + QStringLiteral("layout.dbf");
  if (files::exists(table)) return p;
  gui::messageBox(nullptr, QStringLiteral("Invalid network path"),
                  QStringLiteral("No data files could be found, local data files will be used."), gui::Icon::Warning,
                  gui::Buttons::Ok);
  return QString();
}

QString GETNETPATH() { return GETNETPATH(NETPATH()); }

}  // namespace layouts
