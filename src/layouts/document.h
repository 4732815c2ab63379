#pragma once
// LayoutDocument: one open layout apart from any window - its 42 slots, the format
// array of its form, its name, the changed and view-only flags - with the operations
// on its descriptors and its save. The designer window shows it; the operations need
// no window and are tested without one.

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

#include "layouts/layouts.h"
#include "layouts/slots.h"

class QObject;

namespace layouts {

class LayoutDocument {
 public:
  LayoutSlots ALAYOUT;
  FormatArray APRINTS;
  QString CLAYOUT;         // the layout's name; empty for a new one
  bool LCHANGE = false;    // unsaved changes
  bool LVIEWONLY = false;  // its record could not be locked: view and print only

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
  void COMPRESS() { ALAYOUT.COMPRESSLAYOUT_(); }

  // The edits of one slot. Each one that changes something marks the layout changed and
  // reports the slot to `slotChanged`; the windows showing the slot draw it again from
  // there, so what is stored, shown and printed is the same. False, and nothing changed,
  // for a free slot or an edit the slot's kind does not take.
  std::function<void(int)> slotChanged;
  bool SETTEXT(int n, const QString& text);
  // X, Y from the canvas's bottom-left corner, W and H, canvas pixels; the same place
  // again is no change.
  bool SETPLACE(int n, int x, int y, int w, int h, bool bottomScrollBar);
  bool SETFONT(int n, const FontSpec& font);
  bool SETCALENDARSTART(int n, int month, int year);
  bool EDIT(int n, Edit e, const FontSpec& font = FontSpec(), const QColor& colour = QColor());

  // Saves the layout as `name` of form `formatId` in `table`. Saved: the document takes
  // the name and has no changes left. A view-only layout is someone else's to save:
  // nothing is written.
  LAYOUTS::SaveResult SAVE(LAYOUTS& table, const QString& formatId, const QString& name, bool bottomScrollBar,
                           const std::optional<QString>& xtra, QObject* owner = nullptr);

 private:
  void changed(int n);
};

}  // namespace layouts
