#pragma once
// MERGEIT: the merge run of a mail-merge designer: a printing device of its own, the
// address file choice and the merge selection on the chosen file. "New database" in the
// selection starts the next run from here, after this run has released its device, so
// runs never nest and each device is released once, by the run that made it.

#include <functional>
#include <memory>

namespace print {
class PRINTINGDEVICE;
}

namespace addressbook {

class MergeOwner;

using DeviceMaker = std::function<std::shared_ptr<print::PRINTINGDEVICE>()>;

// Runs until the user leaves the file choice or the selection other than by "New
// database". `makeDevice` gives each run its device (none: a new system printing device).
// The owner's OPDEV holds the run's device while its dialogs are open and none afterwards.
void MERGEIT(MergeOwner& owner, const DeviceMaker& makeDevice = {});

}  // namespace addressbook
