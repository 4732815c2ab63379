#pragma once

#include <optional>

namespace designers::tickets {

// One copy of a sheet of a numbered run and the number it prints.
struct TicketCopy {
  int slot = 0;               // 0-based slot of the sheet
  std::optional<int> number;  // none: a padding copy, printed without a number
  bool operator==(const TicketCopy&) const = default;
};

}  // namespace designers::tickets
