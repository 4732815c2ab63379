#pragma once
// SelectedSlot: a selection the layout document keeps as a slot number, seen as the
// control that shows that slot. Assigning a control selects the slot it shows; reading
// gives the control built for that slot now, so a rebuild never leaves it pointing at a
// control that is gone, and the window and the document cannot disagree.

#include <QWidget>

#include "layouts/document.h"

namespace designers {

class Designer;

class SelectedSlot {
 public:
  SelectedSlot(Designer& owner, int layouts::LayoutDocument::*slot) : owner_(owner), slot_(slot) {}
  SelectedSlot(const SelectedSlot&) = delete;

  // Selects the slot `control` shows (hidden or not); none for a control of no slot.
  SelectedSlot& operator=(const QWidget* control);
  SelectedSlot& operator=(const SelectedSlot& other) { return *this = other.data(); }

  // The selected slot, 0 for none.
  int slot() const;
  // The selected slot while its control is shown on the canvas; 0 otherwise.
  int shownSlot() const;
  // The kind letter of the selected slot; ' ' for none.
  char kind() const;

  QWidget* data() const;
  operator QWidget*() const { return data(); }
  bool isNull() const { return data() == nullptr; }
  friend bool operator==(const SelectedSlot& a, const QWidget* b) { return a.data() == b; }
  friend bool operator==(const SelectedSlot& a, const SelectedSlot& b) { return a.data() == b.data(); }

 private:
  Designer& owner_;
  int layouts::LayoutDocument::*slot_;
};

}  // namespace designers
