#pragma once
// The picture of a stationery kind shown beside the Selection menu.

#include <QPixmap>
#include <QString>

namespace shell {

// The preview picture `name` ("ID_BK5", ...) a registered kind draws; a null pixmap when no kind
// has one of that name.
QPixmap previewPicture(const QString& name);

}  // namespace shell
