#include "layouts/netpath.h"

#include "files/datafolder.h"
#include "gui/ask.h"

namespace layouts {

namespace {
NetPathSource& source() {
  static NetPathSource s;
  return s;
}
}  // namespace

void setNetPathSource(NetPathSource s) { source() = std::move(s); }

QString currentNetPath() { return source() ? source()().trimmed() : QString(); }

QString GETNETPATH(const QString& netPath) {
  const QString p = netPath.trimmed();
  const QString table = p.isEmpty() ? files::inDataFolder(QStringLiteral("layout.dbf")) : p + QStringLiteral("layout.dbf");
  if (files::exists(table)) return p;
  gui::messageBox(nullptr, QStringLiteral("Invalid network path"),
                  QStringLiteral("No data files could be found, local data files will be used."), gui::Icon::Warning,
                  gui::Buttons::Ok);
  return QString();
}

QString GETNETPATH() { return GETNETPATH(currentNetPath()); }

}  // namespace layouts
