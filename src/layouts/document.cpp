/*
 * Applies the edits of an open layout to its slot table ALAYOUT and keeps LCHANGE in step, and
 * only a successful SAVE clears it. The per-slot edits check the 1-based slot number and then go
 * through changed(), which also reports the slot to slotChanged. ADD, SETLAYER and the reorder and
 * delete calls set LCHANGE themselves and send no such report.
 */
#include "layouts/document.h"

namespace layouts {

// GETOPENLAYOUTNO_ gives 0 when no slot is free, and that 0 is returned with LCHANGE untouched.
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
  // Only kind letter 'I' takes a layer, and asking for the layer it already has returns false.
  if (d.kindLetter() != 'I' || d.layer() == layer) return false;
  d.setLayer(layer);
  LCHANGE = true;
  return true;
}

int LayoutDocument::MOVETOFRONT(int n) {
  // The flag is set before the slot table acts, whatever it then does with `n`.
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

namespace {
bool inRange(int n) { return n >= 1 && n <= LayoutSlots::Count; }
}  // namespace

void LayoutDocument::changed(int n) {
  LCHANGE = true;
  if (slotChanged) slotChanged(n);
}

bool LayoutDocument::SETTEXT(int n, const QString& text) {
  if (!inRange(n) || ALAYOUT[n].isFree()) return false;
  ALAYOUT[n].text = text;
  changed(n);
  return true;
}

bool LayoutDocument::SETPLACE(int n, int x, int y, int w, int h, bool bottomScrollBar) {
  if (!inRange(n) || ALAYOUT[n].isFree()) return false;
  Descriptor& d = ALAYOUT[n].descriptor;
  // Put back where it was (a click without a drag): nothing changed.
  if (d.x() == x && d.canvasY(bottomScrollBar) == y && d.w() == w && d.h() == h) return false;
  d.setGeometry(x, y, w, h, bottomScrollBar);
  changed(n);
  return true;
}

bool LayoutDocument::SETFONT(int n, const FontSpec& font) {
  if (!inRange(n) || ALAYOUT[n].isFree()) return false;
  ALAYOUT[n].descriptor.setFont(font);
  changed(n);
  return true;
}

bool LayoutDocument::SETCALENDARSTART(int n, int month, int year) {
  // Unlike the other edits, a free slot is not refused here; the kind letter alone decides.
  if (!inRange(n)) return false;
  Descriptor& d = ALAYOUT[n].descriptor;
  if (d.kindLetter() != 'Y' && d.kindLetter() != 'X') return false;
  d.setCalendarStart(month, year);
  changed(n);
  return true;
}

bool LayoutDocument::EDIT(int n, Edit e, const FontSpec& font, const QColor& colour) {
  if (!inRange(n) || !applyEdit(ALAYOUT[n].descriptor, e, font, colour)) return false;
  changed(n);
  return true;
}

LAYOUTS::SaveResult LayoutDocument::SAVE(LAYOUTS& table, const QString& formatId, const QString& name,
                                         bool bottomScrollBar, const std::optional<QString>& xtra, QObject* owner) {
  if (LVIEWONLY || table.VIEWONLY()) return LAYOUTS::SaveResult::ViewOnly;
  LAYOUTS::SaveRequest request;
  request.formatId = formatId.trimmed();
  request.name = name.trimmed();
  request.layout = &ALAYOUT;
  request.bottomScrollBar = bottomScrollBar;
  request.xtra = xtra;
  request.owner = owner;
  const LAYOUTS::SaveResult result = table.SAVELAYOUT(request);
  // Any other result leaves both LCHANGE and CLAYOUT as they were.
  if (result == LAYOUTS::SaveResult::Saved) {
    LCHANGE = false;
    CLAYOUT = name.trimmed();
  }
  return result;
}

}  // namespace layouts
