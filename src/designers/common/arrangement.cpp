#include "designers/common/arrangement.h"

#include "designers/common/designer.h"
#include "layouts/slots.h"

namespace designers {

namespace {

// The selected picture's slot while it is shown; 0 otherwise.
int selectedPicture(const Designer& d) {
  const int n = d.OSELEDIT.shownSlot();
  return n && d.isPictureSlot(n) ? n : 0;
}

// The picture takes its fit and turn from the slot.
void IMAGESTRETCH(Designer& d) {
  if (const int n = selectedPicture(d)) d.DOC.EDIT(n, layouts::Edit::ImageStretch);
}

void IMAGEROTATE(Designer& d) {
  if (const int n = selectedPicture(d)) d.DOC.EDIT(n, layouts::Edit::ImageRotate);
}

}  // namespace

bool isArrangementCommand(const QString& name) {
  const QString n = name.toUpper();
  return n == QLatin1String("IMAGESTRETCH") || n == QLatin1String("IMAGEROTATE");
}

bool performArrangement(Designer& d, const QString& name) {
  const QString n = name.toUpper();
  if (n == QLatin1String("IMAGESTRETCH")) IMAGESTRETCH(d);
  else if (n == QLatin1String("IMAGEROTATE")) IMAGEROTATE(d);
  else return false;
  return true;
}

}  // namespace designers
