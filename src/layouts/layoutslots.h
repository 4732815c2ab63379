#pragma once
// The 42 layout slots every designer holds, their operations and orders, and
// the 32-entry format array of the form a designer prints on.

#include "layouts/descriptor.h"

#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include "layouts/formatarray.h"
#include "layouts/slot.h"

namespace layouts {

// The slots of one designer, numbered 1 to 42. Within a layer slot 1 lies on
// top, so moving to the front means moving to slot 1.
class LayoutSlots {
 public:
  static constexpr int Count = 42;

  LayoutSlots();
  LayoutSlots(LayoutSlots&&) = default;
  LayoutSlots& operator=(LayoutSlots&&) = default;

  Slot& operator[](int n) { return slots_.at(n - 1); }  // 1..42
  const Slot& operator[](int n) const { return slots_.at(n - 1); }
  // The number (1..42) of `slot` when it is one of these slots; 0 otherwise.
  int numberOf(const Slot& slot) const {
    const std::less<const Slot*> before;
    const Slot* first = slots_.data();
    if (slots_.empty() || before(&slot, first) || !before(&slot, first + slots_.size())) return 0;
    return int(&slot - first) + 1;
  }

  // 42 empty slots; OUTOFOBJECTS cleared.
  void clear();

  // The first free slot from 1, or 0 (and out of objects) when there is none.
  int GETOPENLAYOUTNO_();
  bool OUTOFOBJECTS() const { return outOfObjects_; }

  // Empty slots to the end, the others keeping their order.
  void COMPRESSLAYOUT_();

  // True when an ordinary picture lies in the background layer.
  bool ISBACKGROUND_() const;

  // Slot `n` to slot 1 (1..n-1 move down one), then compressed. Returns the
  // object's new slot.
  int MOVETOFRONT(int n);
  // Slot `n` out and into slot 42, then compressed: it becomes the last used
  // slot. Returns its new slot number.
  int MOVETOBACK(int n);
  // Slot `n` emptied, out of objects cleared, compressed.
  void DELETEOBJECT(int n);
  // Order of painting, later on top: pictures of layer "U", "B", "O", then
  // blank, each 42..1; rotatable texts and calendars 42..1; rich-text blocks 1..42; then
  // the designer's own kinds 1..42.
  std::vector<int> paintOrder() const;

 private:
  std::vector<Slot> slots_;
  bool outOfObjects_ = false;
};

// The editing commands that change a descriptor, each acting only on the
// kinds it names.
enum class Edit {
  SetOver,        // "I": 72 "O"
  SetUnder,       // "I": 72 "U"
  ImageStretch,   // "I": 73 "B" <-> "S"
  ImageRotate,    // "I": 77-79 + 90
  SelectImage,    // "I": 77-79 "000"
  NumberLeft,     // "D", "N": 72 "L"
  NumberCenter,   // "D", "N": 72 "C"
  NumberRight,    // "D", "N": 72 "R"
  NumFont,        // "D", "N": 1-51 the given font
  NumChange,      // "N": 74 "R" <-> "A"
  NumChangeR,     // "N": 75 "R" <-> "0"
  BgColor,        // "R": 43-51 the given colour
  BgColorClear,   // "R": 43-51 blank
  CalendarHide,   // "Y", "X": 80 "Y" <-> "X"
};
// The command of that method name ("SETOVER", "IMAGEROTATE", ...).
std::optional<Edit> editByName(const QString& name);
// Applies `e`; false (and no change) when the descriptor's kind is not one the
// command acts on. `font` serves NumFont, `colour` BgColor.
bool applyEdit(Descriptor& d, Edit e, const FontSpec& font = FontSpec(), const QColor& colour = QColor());

}  // namespace layouts
