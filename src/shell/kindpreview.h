#pragma once
// The picture of a stationery kind shown beside the Selection menu.

#include <QPixmap>

namespace shell {

// The preview picture `name` ("ID_BK5", ...); a null pixmap when the program has none of that name.
QPixmap previewPicture(const QString& name);

}  // namespace shell
