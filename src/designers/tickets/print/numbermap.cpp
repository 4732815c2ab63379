#include "designers/tickets/print/numbermap.h"

#include "printrun/placement.h"

namespace designers::tickets {

NUMBERMAP NUMMAP(int count, int start, bool consecutive, int perSheet) {
  NUMBERMAP map;
  const int u = (perSheet < 1 || perSheet > kMostPerSheet) ? 1 : perSheet;
  if (count <= 0) return map;
  const int last = start + count - 1;
  const int k = printing::sheetsFor(count, u);  // the booklet step
  int left = count;
  int n = start;
  for (int sheet = 1; left > 0; ++sheet) {
    for (int i = 1; i <= u && left > 0; ++i) {
      map.push_back({consecutive ? n : n + k * (i - 1), sheet});
      --left;
      if (consecutive) {
        ++n;
      } else if (i == u) {
        ++n;
      } else if (n + k * i > last) {
        ++n;
        break;
      }
    }
  }
  return map;
}

std::vector<std::vector<std::optional<int>>> REPRINTPAGES(const NUMBERMAP& map, int first, int pages, int perSheet) {
  std::vector<std::vector<std::optional<int>>> out;
  const int u = (perSheet < 1 || perSheet > kMostPerSheet) ? 0 : perSheet;
  if (u == 0 || first < 1) return out;
  size_t i = size_t(first - 1);
  for (int p = 0; p < pages && i < map.size(); ++p) {
    std::vector<std::optional<int>> page(static_cast<size_t>(u));
    const int sheet = map[i].sheet;
    for (int slot = 0; slot < u && i < map.size() && map[i].sheet == sheet; ++slot, ++i) page[size_t(slot)] = map[i].number;
    // A sheet that holds more entries than the form has slots would spill: the rest is
    // passed over rather than moved onto the next page.
    while (i < map.size() && map[i].sheet == sheet) ++i;
    out.push_back(std::move(page));
  }
  return out;
}

}  // namespace designers::tickets
