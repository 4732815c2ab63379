#include "imaging/acontrol.h"

#include "render/picturefiles.h"
#include "imaging/loadfailure.h"

#include <QMouseEvent>

namespace imaging {

std::optional<QString> ACONTROL::FILENAME(const QString& name) {
  QString used;
  QString path = existingFile(name);
  if (!path.isEmpty()) {
    used = name;
  } else {
    path = imageLibraryCandidate(name);
    if (!existingFile(path).isEmpty()) used = path;
    else return std::nullopt;
  }
  // The name is kept before the load: a file that exists but does not decode
  // leaves the control without a picture under that name.
  fileName_ = used;
  if (!IMAGE().CREATEFROMFILE(path)) explainFailedLoad(this);
  IMAGE().USEGDI(true);
  return used;
}

void ACONTROL::mousePressEvent(QMouseEvent* e) {
  ZELPAINTLIBCTRL::mousePressEvent(e);
  if (e->button() == Qt::RightButton) setEnabled(false);
}

}  // namespace imaging
