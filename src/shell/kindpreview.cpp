#include "shell/kindpreview.h"

namespace shell {

QPixmap previewPicture(const QString& name) {
  if (name.isEmpty()) return {};
  return QPixmap(QStringLiteral(":/previews/") + name + QStringLiteral(".png"));
}

}  // namespace shell
