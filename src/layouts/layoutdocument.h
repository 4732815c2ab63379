#pragma once
// LayoutDocument: one open layout apart from any window - its 42 slots, the format
// array of its form, its name, the changed and view-only flags - with the operations
// on its descriptors and its save. The designer window shows it; the operations need
// no window and are tested without one.

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "layouts/layouts.h"
#include "layouts/layoutslots.h"

class QObject;

namespace layouts {

class LayoutDocument {
 public:
  LayoutSlots ALAYOUT;
  FormatArray APRINTS;
  QString CLAYOUT;         // the layout's name; empty for a new one
  bool LCHANGE = false;    // unsaved changes
  bool LVIEWONLY = false;  // its record could not be locked: view and print only
  // The selection: the slot of the selected object, and of the picture the picture commands
  // act on; 0 for none. Moving and deleting objects keeps each on its object (0 once deleted).
  int NSELEDIT = 0;
  int NSELIMAGE = 0;

  // Descriptor `d` with object text `text` into the first free slot, the layout changed.
  // The slot, or 0 when all 42 are used (nothing changed then).
  int ADD(const Descriptor& d, const QString& text = {});
  // Picture slot `n` onto `layer`. FALSE, and nothing changed, for another kind or the
  // layer it has.
  bool SETLAYER(int n, Layer layer);
  // Slot `n` to the front (slot 1), to the back (the last used slot) or out, the layout
  // changed; the others keep their order. The slot it went to.
  int MOVETOFRONT(int n);
  int MOVETOBACK(int n);
  void DELETEOBJECT(int n);
  // Free slots to the end, the others keeping their order (a save does it first).
  void COMPRESS();
  // Every move of slots (to the front or back, a delete, a compression) is reported here:
  // `from[k - 1]` is the old number of what slot k now holds, 0 for a free slot. A window
  // moves its editors along and lets go of the one whose slot went.
  std::function<void(const std::vector<int>& from)> slotsMoved;
  // A change no slot edit reports: a dialog that counts as a change though it changed
  // nothing.
  void MARKCHANGED() { LCHANGE = true; }
  // The layout's extra text, saved with it: a ticket layout's stub side, a bingo layout's set.
  // None for a kind that keeps none: a save leaves the record's as it is.
  std::optional<QString> XTRA;
  // A new extra text, the layout changed; the same one again is no change.
  bool SETXTRA(const QString& text);
  // The width of one copy on the form (its SUBW), as the form gives it.
  const QVariant& SUBW() const { return APRINTS[FormatArray::SUBW]; }

  // The edits of one slot. Each one that changes something marks the layout changed and
  // reports the slot to `slotChanged`; the windows showing the slot draw it again from
  // there, so what is stored, shown and printed is the same. False, and nothing changed,
  // for a free slot or an edit the slot's kind does not take.
  std::function<void(int)> slotChanged;
  bool SETTEXT(int n, const QString& text);
  // X, Y from the canvas's bottom-left corner, W and H, canvas pixels; the same place
  // again is no change.
  bool SETPLACE(int n, int x, int y, int w, int h);
  bool SETFONT(int n, const FontSpec& font);
  bool SETCALENDARSTART(int n, int month, int year);
  bool EDIT(int n, Edit e, const FontSpec& font = FontSpec(), const QColor& colour = QColor());

  // Saves the layout as `name` of form `formatId` in `table`, with its extra text. Saved:
  // the document takes the name and has no changes left. A view-only layout is someone
  // else's to save: nothing is written.
  LAYOUTS::SaveResult SAVE(LAYOUTS& table, const QString& formatId, const QString& name, QObject* owner = nullptr);
  // The same with the extra text `xtra` (none: the record's is left as it is).
  LAYOUTS::SaveResult SAVE(LAYOUTS& table, const QString& formatId, const QString& name,
                           const std::optional<QString>& xtra, QObject* owner = nullptr);

 private:
  void changed(int n);
  // The slots in their new order (old numbers, free ones included) after a move or a
  // delete of `gone`: the selection follows its objects. The old number of each new slot.
  std::vector<int> followSelection(const std::vector<int>& order, int gone);
  void reportMoved(const std::vector<int>& from) const;
  static std::vector<int> identityOrder();
};

}  // namespace layouts
