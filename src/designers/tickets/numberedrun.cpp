#include "designers/tickets/numberedrun.h"

#include "printing/placement.h"

namespace designers::tickets {

NUMBEREDRUN NUMBEREDRUN::tickets(int start, int count, bool consecutive, int perSheet, bool padLastSheet) {
  NUMBEREDRUN run;
  const int k = perSheet < 1 ? 1 : perSheet;
  if (count <= 0) return run;
  const int last = start + count - 1;
  const int S = printing::sheetsFor(count, k);
  int left = count;
  int n = start;  // consecutive: the next number; booklets: the sheet's base number
  while (left > 0) {
    TICKETSHEET sheet;
    for (int i = 1; i <= k && left > 0; ++i) {
      sheet.push_back({i - 1, consecutive ? n : n + S * (i - 1)});
      --left;
      if (consecutive) {
        ++n;
      } else if (i == k) {
        ++n;
      } else if (n + S * i > last) {
        ++n;
        break;
      }
    }
    run.sheets_.push_back(std::move(sheet));
  }
  if (padLastSheet) {
    TICKETSHEET& lastSheet = run.sheets_.back();
    for (int slot = int(lastSheet.size()); slot < k; ++slot) lastSheet.push_back({slot, std::nullopt});
  }
  for (const TICKETSHEET& s : run.sheets_) run.left_ += int(s.size());
  return run;
}

NUMBEREDRUN NUMBEREDRUN::reprint(const printing::NUMBERMAP& map, int first, int pages, int perSheet) {
  NUMBEREDRUN run;
  for (const auto& page : printing::REPRINTPAGES(map, first, pages, perSheet)) {
    TICKETSHEET sheet;
    for (size_t i = 0; i < page.size(); ++i)
      if (page[i]) sheet.push_back({int(i), *page[i]});
    if (sheet.empty()) continue;
    run.left_ += int(sheet.size());
    run.sheets_.push_back(std::move(sheet));
  }
  return run;
}

TICKETSHEET NUMBEREDRUN::nextSheet() {
  if (done()) return {};
  TICKETSHEET sheet = sheets_[next_++];
  left_ -= int(sheet.size());
  return sheet;
}

void NUMBEREDRUN::stop() {
  next_ = sheets_.size();
  left_ = 0;
}

}  // namespace designers::tickets
