#pragma once
// MergeOwner: what the merge selection dialogs need of the mail-merge designer that opens
// them: its format array and form (through its print owner), its kind, the printing
// device of the run, and its merge print.

#include <QString>

#include "merge/mergerequest.h"

namespace print {
class PRINTINGDEVICE;
}
namespace printing {
class PrintOwner;
}

namespace addressbook {

class MergeOwner {
 public:
  virtual ~MergeOwner() = default;

  // The designer as print owner: format array entries 28-31, UPFORMAT, the dialogs' parent.
  virtual printing::PrintOwner& mergePrintOwner() = 0;
  // The designer's class ("POSTCARDS", "ENVELOPES", "LABELS"): it names the merge button.
  virtual QString mergeOwnerClass() const = 0;
  // Prints the request's addresses: merged copies, or with `list` the address list.
  virtual void MERGEPRINT(const merge::MergeRequest& request, bool list, print::PRINTINGDEVICE& device) = 0;

  // The printing device of the merge run now open; none between runs.
  print::PRINTINGDEVICE* OPDEV = nullptr;
};

}  // namespace addressbook
