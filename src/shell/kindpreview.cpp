#include "shell/kindpreview.h"

#include <QHash>
#include <QImage>

#include "shell/previewkit.h"
#include "shell/stationerykind.h"

namespace shell {

QPixmap previewPicture(const QString& name) {
  if (name.isEmpty()) return {};
  // Drawn once, when the menu first shows it; kept as an image, which outlives the application.
  static QHash<QString, QImage> drawn;
  auto it = drawn.constFind(name);
  if (it == drawn.constEnd()) {
    QImage picture;
    for (const StationeryKind& k : kinds())
      if (k.preview == name && k.previewArt) {
        picture = preview::drawPicture(k.previewArt, k.previewSize);
        break;
      }
    if (picture.isNull()) return {};
    it = drawn.insert(name, picture);
  }
  return QPixmap::fromImage(*it);
}

}  // namespace shell
