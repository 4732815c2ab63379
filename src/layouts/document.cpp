#include "layouts/document.h"

namespace layouts {

int LayoutDocument::ADD(const Descriptor& d, const QString& text) {
  const int n = ALAYOUT.GETOPENLAYOUTNO_();
  if (n == 0) return 0;
  ALAYOUT[n].descriptor = d;
  ALAYOUT[n].text = text;
  LCHANGE = true;
  return n;
}

bool LayoutDocument::SETLAYER(int n, Layer layer) {
  if (n < 1 || n > LayoutSlots::Count) return false;
  Descriptor& d = ALAYOUT[n].descriptor;
  if (d.kindLetter() != 'I' || d.layer() == layer) return false;
  d.setLayer(layer);
  LCHANGE = true;
  return true;
}

int LayoutDocument::MOVETOFRONT(int n) {
  LCHANGE = true;
  return ALAYOUT.MOVETOFRONT(n);
}

int LayoutDocument::MOVETOBACK(int n) {
  LCHANGE = true;
  return ALAYOUT.MOVETOBACK(n);
}

void LayoutDocument::DELETEOBJECT(int n) {
  LCHANGE = true;
  ALAYOUT.DELETEOBJECT(n);
}

LAYOUTS::SaveResult LayoutDocument::SAVE(LAYOUTS& table, const QString& formatId, const QString& name,
                                         bool bottomScrollBar, const std::optional<QString>& xtra, QWidget* owner) {
  if (LVIEWONLY || table.VIEWONLY()) return LAYOUTS::SaveResult::ViewOnly;
  LAYOUTS::SaveRequest request;
  request.formatId = formatId.trimmed();
  request.name = name.trimmed();
  request.layout = &ALAYOUT;
  request.bottomScrollBar = bottomScrollBar;
  request.xtra = xtra;
  request.owner = owner;
  const LAYOUTS::SaveResult result = table.SAVELAYOUT(request);
  if (result == LAYOUTS::SaveResult::Saved) {
    LCHANGE = false;
    CLAYOUT = name.trimmed();
  }
  return result;
}

}  // namespace layouts
