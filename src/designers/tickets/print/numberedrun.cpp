/*
 * Builds a run's sheets, either from the number map (NUMMAP) or from reprint pages (REPRINTPAGES).
 * index() then flattens the sheets so at(i) can hand out copies in run order. index() must run
 * after the sheets change, or copies() and at() report the old run.
 */
#include "designers/tickets/print/numberedrun.h"


namespace designers::tickets {

NumberedRun NumberedRun::tickets(int start, int count, bool consecutive, int perSheet, bool padLastSheet) {
  NumberedRun run;
  const int k = perSheet < 1 ? 1 : perSheet;
  // The sheets are the number map's: a reprint from the map then matches them sheet by sheet.
  int sheetNo = 0;
  for (const tickets::NumberEntry& e : tickets::NUMMAP(count, start, consecutive, k)) {
    // A new sheet opens whenever the map's sheet number changes. Map sheets start at 1, so the
    // first entry always opens the first sheet.
    if (e.sheet != sheetNo) {
      run.sheets_.emplace_back();
      sheetNo = e.sheet;
    }
    run.sheets_.back().push_back({int(run.sheets_.back().size()), e.number});
  }
  if (padLastSheet && !run.sheets_.empty()) {
    TICKETSHEET& lastSheet = run.sheets_.back();
    // Example: with k = 4 and a last sheet holding 2 copies, slots 2 and 3 are added without
    // numbers.
    for (int slot = int(lastSheet.size()); slot < k; ++slot) lastSheet.push_back({slot, std::nullopt});
  }
  run.index();
  return run;
}

NumberedRun NumberedRun::reprint(const tickets::NUMBERMAP& map, int first, int pages, int perSheet) {
  NumberedRun run;
  for (const auto& page : tickets::REPRINTPAGES(map, first, pages, perSheet)) {
    TICKETSHEET sheet;
    for (size_t i = 0; i < page.size(); ++i)
      if (page[i]) sheet.push_back({int(i), *page[i]});
    if (sheet.empty()) continue;
    run.sheets_.push_back(std::move(sheet));
  }
  run.index();
  return run;
}

void NumberedRun::index() {
  flat_.clear();
  for (size_t s = 0; s < sheets_.size(); ++s)
    for (const TicketCopy& c : sheets_[s]) flat_.push_back({int(s), c});
}

std::optional<NumberedRun::PLACED> NumberedRun::at(int i) const {
  if (i < 0 || size_t(i) >= flat_.size()) return std::nullopt;
  return flat_[size_t(i)];
}

}  // namespace designers::tickets
