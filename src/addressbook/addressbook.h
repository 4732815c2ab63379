#pragma once
// Makes the address book the shell's "&Address List Manager": the address file selection
// and the address list manager, the manager's "&Return" going back to the shell's command.

namespace addressbook {

void registerAddressBook();

}  // namespace addressbook
