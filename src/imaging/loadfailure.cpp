/*
 * Shows the image library's last load error in a warning box; FALSE, with no box, when there is
 * none.
 */
#include "imaging/loadfailure.h"

#include "gui/ask.h"
#include "imagelib/imagelib.h"

namespace imaging {

bool explainFailedLoad(QWidget* owner) {
  const QString why = imagelib::lastLoadError();
  if (why.isEmpty()) return false;
  gui::messageBox(owner, QStringLiteral("Picture too large"), why, gui::Icon::Warning);
  return true;
}

}  // namespace imaging
