/*
 * Repeats the merge run: each pass makes a device, shows the file choice and, when a file was
 * picked, the merge selection on that file.
 */
#include "addressbook/mergeit.h"

#include "addressbook/dlgfileselect.h"
#include "addressbook/mergedlg1.h"
#include "addressbook/mergeowner.h"
#include "print/printingdevice.h"
#include "printrun/printowner.h"
#include "printing/ownerwindow.h"

namespace addressbook {

void MERGEIT(MergeOwner& owner, const DeviceMaker& makeDevice) {
  for (bool again = true; again;) {
    again = false;
    // The run's own device, released when this run ends and before any next one starts.
    const std::shared_ptr<print::PRINTINGDEVICE> device =
        makeDevice ? makeDevice() : std::make_shared<print::PRINTINGDEVICE>();
    owner.OPDEV = device.get();
    {
      DLGFILESELECT files(printing::ownerWindow(owner.mergePrintOwner()), 0, nullptr, true);
      files.SHOW();
      if (files.LSELECT) {
        MERGEDLG1 selection(owner, files.CDATAFILE);
        selection.SHOW();
        again = selection.NEWDATABASE;
      }
    }
    // Cleared only after both dialogs have been destroyed, just before this pass's device goes out
    // of scope.
    owner.OPDEV = nullptr;
  }
}

}  // namespace addressbook
