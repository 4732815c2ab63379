#include "designers/common/arrangement.h"

#include "designers/common/designer.h"
#include "layouts/layoutslots.h"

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

const gui::CommandTable<Designer>& arrangementCommands() {
  static const gui::CommandTable<Designer> t{{"IMAGESTRETCH", IMAGESTRETCH}, {"IMAGEROTATE", IMAGEROTATE}};
  return t;
}

}  // namespace designers
