#pragma once
// LAPRINTER: the label sheet printer. Labels do not stand where the form places its
// copies: a sheet holds thirty on a fixed grid of 3 columns 2.75 inches apart and 10 rows
// 1 inch apart, each label at the form's full label size with no inset. Every sheet begun
// is printed whole.

#include <QPointF>
#include <QRect>
#include <vector>

#include "printrun/designerprinter.h"

namespace designers {

// The order in which a sheet's labels are filled.
enum class LabelOrder { BottomRowFirst, TopRowFirst };

inline constexpr int kLabelsPerSheet = 30;

// The thirty grid positions of a sheet, inches: each label's bottom-left corner above the
// printable area's bottom-left corner, before any shift; row by row from the bottom (plain
// sheets) or from the top (merged labels), each row left to right.
std::vector<QPointF> labelGrid(LabelOrder order);

// The label rectangles in device pixels, y downward from the top of the printable area of
// height `vertres`: the grid position plus the shifts, every product truncated on its own
// (across at the horizontal resolution, up at the vertical), the label SUBW x SUBH inches
// times the scale, which keeps the bottom-left corner in place.
std::vector<QRect> labelSlots(const std::vector<QPointF>& grid, const printing::SlotForm& form,
                              const printing::PrintAdjustment& adj, draw::Dpi dpi, int vertres);

// The plain sheet: `setup.copies` labels rounded up to whole sheets of thirty, bottom row
// first.
class LAPRINTER : public DesignerPrinter {
 public:
  LAPRINTER(print::PageDevice& device, const PrintSetup& setup, CopyRecorder recorder);

 protected:
  std::vector<QRect> SLOTS() override;
};

}  // namespace designers
