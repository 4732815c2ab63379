/*
 * Keeps one layout's 42 slots, its selection and its changed flag in step through the designer's
 * edits. Each slot edit goes through changed, which marks the layout changed and calls
 * slotChanged. Each rearrangement first works out, from the slots as they stand, where every
 * object and the selection will land, then lets ALAYOUT move them, then hands the old-number map
 * to slotsMoved. A save compresses first and, once saved, clears the flag and takes the name.
 */
#include "layouts/layoutdocument.h"

namespace layouts {

int LayoutDocument::ADD(const Descriptor& d, const QString& text) {
  // GETOPENLAYOUTNO_ gives 0 when no slot is free; only a slot it returned is written.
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
  // Only picture descriptors (kind letter I) carry a layer; asking for the layer already set
  // returns FALSE and marks no change.
  if (d.kindLetter() != 'I' || d.layer() == layer) return false;
  d.setLayer(layer);
  LCHANGE = true;
  return true;
}

namespace {
bool inRange(int n) { return n >= 1 && n <= LayoutSlots::Count; }

// Slot numbers 1..42 with `n` taken out and put at the front or the back.
std::vector<int> movedOrder(int n, bool toFront) {
  // For n 3 to the front: 3, 1, 2, 4 … 42; to the back: 1, 2, 4 … 42, 3.
  std::vector<int> order;
  if (toFront) order.push_back(n);
  for (int k = 1; k <= LayoutSlots::Count; ++k)
    if (k != n) order.push_back(k);
  if (!toFront) order.push_back(n);
  return order;
}
}  // namespace

std::vector<int> LayoutDocument::followSelection(const std::vector<int>& order, int gone) {
  // The slots compress after every move: a slot's new number counts the used ones before it.
  std::vector<int> from(LayoutSlots::Count, 0);
  int next = 0;
  int edit = 0, image = 0;
  // Example: slots 1 to 3 used, NSELEDIT 2, order 3, 1, 2, 4 …: from becomes 3, 1, 2 then zeros,
  // and NSELEDIT becomes 3. A selection on `gone` or on an empty slot is never matched and ends as
  // 0.
  for (int old : order) {
    if (old == gone || ALAYOUT[old].isEmpty()) continue;
    from[next] = old;
    ++next;
    if (old == NSELEDIT) edit = next;
    if (old == NSELIMAGE) image = next;
  }
  NSELEDIT = edit;
  NSELIMAGE = image;
  return from;
}

void LayoutDocument::reportMoved(const std::vector<int>& from) const {
  if (slotsMoved) slotsMoved(from);
}

std::vector<int> LayoutDocument::identityOrder() {
  std::vector<int> order;
  for (int k = 1; k <= LayoutSlots::Count; ++k) order.push_back(k);
  return order;
}

int LayoutDocument::MOVETOFRONT(int n) {
  LCHANGE = true;
  // Out-of-range numbers go straight to the slots with no selection tracking and no report, yet
  // the layout is still marked changed.
  if (!inRange(n)) return ALAYOUT.MOVETOFRONT(n);
  // Computed before the move, since it reads which old slot numbers are used.
  const std::vector<int> from = followSelection(movedOrder(n, true), 0);
  const int to = ALAYOUT.MOVETOFRONT(n);
  reportMoved(from);
  return to;
}

int LayoutDocument::MOVETOBACK(int n) {
  LCHANGE = true;
  if (!inRange(n)) return ALAYOUT.MOVETOBACK(n);
  const std::vector<int> from = followSelection(movedOrder(n, false), 0);
  const int to = ALAYOUT.MOVETOBACK(n);
  reportMoved(from);
  return to;
}

void LayoutDocument::DELETEOBJECT(int n) {
  LCHANGE = true;
  if (!inRange(n)) {
    ALAYOUT.DELETEOBJECT(n);
    return;
  }
  // A delete keeps the order and drops `n`, so every used slot after it shifts down one.
  const std::vector<int> from = followSelection(identityOrder(), n);
  ALAYOUT.DELETEOBJECT(n);
  reportMoved(from);
}

void LayoutDocument::COMPRESS() {
  const std::vector<int> order = identityOrder();
  const std::vector<int> from = followSelection(order, 0);
  ALAYOUT.COMPRESSLAYOUT_();
  // Nothing moves when every used slot already comes before every free one.
  for (int k = 0; k < LayoutSlots::Count; ++k)
    if (from[k] != 0 && from[k] != k + 1) {
      reportMoved(from);
      return;
    }
}

bool LayoutDocument::SETXTRA(const QString& text) {
  if (XTRA == text) return false;
  XTRA = text;
  LCHANGE = true;
  return true;
}

LAYOUTS::SaveResult LayoutDocument::SAVE(LAYOUTS& table, const QString& formatId, const QString& name,
                                         QObject* owner) {
  // Passing the stored XTRA means a document that keeps none leaves the record's extra text as it
  // is.
  return SAVE(table, formatId, name, XTRA, owner);
}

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

bool LayoutDocument::SETPLACE(int n, int x, int y, int w, int h) {
  if (!inRange(n) || ALAYOUT[n].isFree()) return false;
  Descriptor& d = ALAYOUT[n].descriptor;
  // Put back where it was (a click without a drag): nothing changed.
  if (d.x() == x && d.y() == y && d.w() == w && d.h() == h) return false;
  d.setGeometry(x, y, w, h);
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
  // Only the kind letter decides here: the two calendar kinds Y and X.
  if (!inRange(n)) return false;
  Descriptor& d = ALAYOUT[n].descriptor;
  if (d.kindLetter() != 'Y' && d.kindLetter() != 'X') return false;
  d.setCalendarStart(month, year);
  changed(n);
  return true;
}

bool LayoutDocument::EDIT(int n, Edit e, const FontSpec& font, const QColor& colour) {
  // applyEdit decides whether the kind takes the edit and whether anything changed; only then is
  // the slot reported.
  if (!inRange(n) || !applyEdit(ALAYOUT[n].descriptor, e, font, colour)) return false;
  changed(n);
  return true;
}

LAYOUTS::SaveResult LayoutDocument::SAVE(LAYOUTS& table, const QString& formatId, const QString& name,
                                         const std::optional<QString>& xtra, QObject* owner) {
  // Either the document's flag or the table's after a refused load lock stops the save before
  // anything is compressed.
  if (LVIEWONLY || table.VIEWONLY()) return LAYOUTS::SaveResult::ViewOnly;
  LAYOUTS::SaveRequest request;
  request.formatId = formatId.trimmed();
  request.name = name.trimmed();
  // Compressing here reports the moves to slotsMoved and carries the selection along, so windows
  // follow the new slot numbers before the table writes them.
  COMPRESS();
  request.layout = &ALAYOUT;
  request.xtra = xtra;
  request.owner = owner;
  const LAYOUTS::SaveResult result = table.SAVELAYOUT(request);
  if (result == LAYOUTS::SaveResult::Saved) {
    LCHANGE = false;
    // The name is only trimmed here, without the 40-character cut the table applies to what it
    // stores.
    CLAYOUT = name.trimmed();
  }
  return result;
}

}  // namespace layouts
