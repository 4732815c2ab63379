/*
 * Turns a numbered run into sheets of slot and number pairs, either fresh from the number map or
 * from reprinted pages. nextSheet hands them out in order while left_ counts the entries not yet
 * handed out, and stop ends the run at once.
 */
#include "designers/tickets/numberedrun.h"


namespace designers::tickets {

NUMBEREDRUN NUMBEREDRUN::tickets(int start, int count, bool consecutive, int perSheet, bool padLastSheet) {
  NUMBEREDRUN run;
  // A perSheet below 1 is treated as 1.
  const int k = perSheet < 1 ? 1 : perSheet;
  // The sheets are the number map's: a reprint from the map then matches them sheet by sheet.
  int sheetNo = 0;
  for (const printing::NUMBERENTRY& e : printing::NUMMAP(count, start, consecutive, k)) {
    // A new sheet starts whenever the map's sheet number changes. Slots count from 0 within each
    // sheet.
    if (e.sheet != sheetNo) {
      run.sheets_.emplace_back();
      sheetNo = e.sheet;
    }
    run.sheets_.back().push_back({int(run.sheets_.back().size()), e.number});
  }
  if (padLastSheet && !run.sheets_.empty()) {
    TICKETSHEET& lastSheet = run.sheets_.back();
    // Padding fills the last sheet with empty slots up to k. With k 4 and three entries, slot 3 is
    // added as empty. left_ then counts padded slots too.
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
  // A finished run yields an empty sheet.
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
