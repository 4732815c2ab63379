/*
 * Implements the designer shared by the mail-merge kinds. A print request becomes a merge run when
 * the layout holds merge tokens, and the merge selection calls back into MERGEPRINT, which prints
 * either an address list or copies from an AddressCopies source. MERGEPRINT refuses to start while
 * printing is already under way, and it clears that flag and OPRNTR on every way out. Commands are
 * looked up in a static table by name before the base designer is asked.
 */
#include "designers/common/mailmergedesigner.h"

#include <QScopeGuard>
#include <algorithm>

#include "addressbook/selectins.h"
#include "canvas/papersize.h"
#include "printrun/printcommand.h"
#include "printrun/addresscopies.h"
#include "designers/common/mailmerge.h"
#include "printrun/printrule.h"
#include "draw/recording.h"
#include "layouts/preferences.h"
#include "print/printingdevice.h"
#include "printing/printabort.h"

namespace designers {

namespace {
// The list paper when the printer's paper is set to the sheet: letter, portrait
// (length, width in tenths of a millimetre).
constexpr int kListPaperLength = 2794;
constexpr int kListPaperWidth = 2159;
}  // namespace

MailMergeDesigner::MailMergeDesigner(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter,
                                     const KindWords& words)
    : Designer(owner, openParameter, words) {
  // Registered here, ahead of the deriving kind's constructor, so every 'R' block of a merge
  // layout is made by makeMergeBlock.
  registerObjectKind('R', makeMergeBlock);
}

MailMergeDesigner::~MailMergeDesigner() = default;

void MailMergeDesigner::PRINTIT() {
  // A layout with merge tokens never prints unmerged.
  if (ISMERGE_(*this)) MERGEIT();
  else Designer::PRINTIT();
}

// deviceMaker_ may be empty; it is passed as it stands.
void MailMergeDesigner::MERGEIT() { addressbook::MERGEIT(*this, deviceMaker_); }

std::unique_ptr<printing::NupPrinter> MailMergeDesigner::makeMergePrinter(print::PageDevice& device,
                                                                          const PrintSetup& setup,
                                                                          CopyRecorder recorder) {
  // Uses the designer's print rule and its form CFORMAT. The recorder is moved into the printer,
  // one recorder for each job.
  return rulePrinter(printRule(), true, device, setup, CFORMAT, std::move(recorder));
}

void MailMergeDesigner::MERGEPRINT(const merge::MergeRequest& request, bool list, print::PRINTINGDEVICE& device) {
  // Without addresses, or during another print, nothing is touched, not even the printing flag.
  if (!request.addresses || isPrinting()) return;
  setPrinting(true);
  // The guard runs on every exit from here, including an exception from a print job, so a failed
  // run never leaves the designer marked as printing.
  const auto done = qScopeGuard([this] {
    setPrinting(false);
    OPRNTR = nullptr;
  });
  const RunPaper paper(*this, device);
  // How many copies print is set by NCARDS and the address source, not by the device.
  device.COPIES(1);
  NCARDS = request.NCARDS;
  if (list) printList(request, device);
  else printCopies(request, device, paper.feed());
}

void MailMergeDesigner::printList(const merge::MergeRequest& request, print::PRINTINGDEVICE& device) {
  // Orientation 1 is portrait (printLayout uses 2 for landscape).
  device.ORIENTATION(1);
  // Letter paper is set only when the preference asks for it or the device takes form paper;
  // otherwise the device's own paper is used.
  if (layouts::LPSETSIZ() || device.takesFormPaper()) canvas::SETPAPERSIZE(device, kListPaperLength, kListPaperWidth);
  AddressListPrinter printer(QStringLiteral("Address List"), device, mergeListTitle(), *request.addresses,
                             request.NCARDS, mergeListLayout());
  printing::PRINTJOB(*this, printer);
}

void MailMergeDesigner::printCopies(const merge::MergeRequest& request, print::PRINTINGDEVICE& device,
                                    const PaperFeed& feed) {
  // Merge printing shifts by at most one inch.
  const PrintSetup setup = runSetup(*this, *this, device, feed, {request.NSADJ, request.NHADJ, request.NVADJ}, 32);
  // The copies walk the request's addresses, up to NCARDS.
  AddressCopies source(*request.addresses, request.NCARDS);
  printRun(
      *this, *this, device, setup, feed, source,
      [&](const PrintSetup& job) { return makeMergePrinter(device, job, copyRecorder()); }, &NLEFT,
      printing::PRINTJOB);
}

QList<int> MailMergeDesigner::canvasMenuItems() const {
  // With no free slot the menu offers nothing, because an address field needs a slot.
  if (DOC.ALAYOUT.OUTOFOBJECTS()) return {};
  return {kAddAddressFieldItem};
}

namespace {
const gui::CommandTable<MailMergeDesigner>& commands() {
  // Built once, on the first lookup. The lambdas throw away the command's result, such as the
  // widget ADDRADDRESSFIELD returns.
  static const gui::CommandTable<MailMergeDesigner> t{
      {"MERGEIT", &MailMergeDesigner::MERGEIT},
      {"ADDRADDRESSFIELD", [](MailMergeDesigner& d) { designers::ADDRADDRESSFIELD(d); }},
      {"MERGEINSERT", [](MailMergeDesigner& d) { addressbook::MERGEINSERT(&d, d.OSELEDIT.data()); }},
  };
  return t;
}
}  // namespace

bool MailMergeDesigner::answers(const QString& name) const { return commands().has(name) || Designer::answers(name); }

// The base designer is asked only when the table has no entry or the entry's call reports false.
bool MailMergeDesigner::perform(const QString& name) { return commands().call(*this, name) || Designer::perform(name); }

}  // namespace designers
