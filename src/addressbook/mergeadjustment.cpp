/*
 * Keeps the three adjustments, reads them from the print owner's entries, and runs them through
 * RUNADJUSTMENTS. It then packs them with the address count and source into a MergeRequest.
 */
#include "addressbook/mergeadjustment.h"

#include "printrun/printowner.h"
#include "printing/request.h"

namespace addressbook {

void MergeAdjustment::takeAdjustment(const printing::PrintOwner& owner) {
  NSADJ = printing::entryWhole(owner, 30);
  NHADJ = printing::entryWhole(owner, 28);
  NVADJ = printing::entryWhole(owner, 29);
}

void MergeAdjustment::runAdjustments(QWidget* parent, printing::PrintOwner& owner) {
  printing::PrintRequest request;
  request.NSADJ = NSADJ;
  request.NHADJ = NHADJ;
  request.NVADJ = NVADJ;
  printing::RUNADJUSTMENTS(parent, request, owner);
  // Copied back so that changes RUNADJUSTMENTS made to the request are kept.
  NSADJ = request.NSADJ;
  NHADJ = request.NHADJ;
  NVADJ = request.NVADJ;
}

merge::MergeRequest MergeAdjustment::mergeRequest(int count, const merge::MergeSource* addresses) const {
  // The field order must match MergeRequest's aggregate order.
  return {count, NSADJ, NHADJ, NVADJ, addresses};
}

}  // namespace addressbook
