#pragma once
// The start-up data upgrade of the shell's post-initialisation.

namespace shell {

// Brings the preferences table up to date and loads the current preferences:
// the shipped "syssetnu.dbf" replaces a missing "sysset.dbf" (and is erased beside an
// existing one); LPSETSIZ, NETPATH and LPJSPOOL are added when the table lacks them,
// keeping its records; the first record becomes the current preferences. A table that
// can only be read is read as it is; one that cannot be opened gives the defaults.
void UPGRADEPREFERENCES();

// FALSE when nothing can be written in the data folder (a read-only file system, or no
// permission): the program then only reads its tables.
bool dataFolderWritable();

// How long a preferences table held by another copy of the program is waited for, quietly,
// before the table error report asks the user.
inline constexpr int kStartingCopyWaitMs = 3000;

}  // namespace shell
