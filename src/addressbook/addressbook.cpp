/*
 * Installs two entries in the shell's utility windows. The file selection runs modally, choosing
 * the given file first, and returns the trimmed chosen name with the flag that says whether to
 * open it. The address list manager runs for one file and hands its EDITMERGE request to the
 * owner.
 */
#include "addressbook/addressbook.h"

#include "addressbook/dlgfileselect.h"
#include "addressbook/mergeedit.h"
#include "shell/designer.h"
#include "shell/shellwindow.h"

namespace addressbook {

void registerAddressBook() {
  shell::UtilityWindows& w = shell::utilityWindows();
  w.DLGFILESELECT = [](QWidget* owner, const QString& preselect) {
    DLGFILESELECT selection(owner);
    // A blank or all-space preselect keeps the choice the constructor made.
    if (!preselect.trimmed().isEmpty()) selection.SETFILE(preselect);
    selection.SHOW();
    return shell::AddressFileChoice{selection.CDATAFILE.trimmed(), selection.LSELECT};
  };
  w.MERGEEDIT = [](QWidget* owner, const QString& file) {
    MERGEEDIT manager(owner, 0, nullptr, file);
    // The shell's command comes back to the selection once this manager has ended.
    manager.EDITMERGE = [owner](const QString& f) {
      // For an owner of any other type, qobject_cast gives null and the request is dropped.
      if (auto* shellWindow = qobject_cast<shell::STANDARDSHELLWINDOW*>(owner)) shellWindow->EDITMERGE(f);
    };
    manager.SHOW();
  };
}

}  // namespace addressbook
