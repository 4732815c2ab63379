#pragma once
// The start-up merge of the shipped forms and layouts tables into the user's.
//
// An installation may leave "_formats.dbf", "_layout.dbf" and "_layout.dbt" beside the
// user's "formats.dbf", "layout.dbf" and "layout.dbt". The user is asked whether to keep
// the existing records: yes merges them (the user's layout wins on equal name and form,
// the shipped form wins on equal form id), no installs the shipped tables in their
// place. Every replacement goes through work files renamed into place together, with
// the previous tables kept as "formats.olf", "layout.olf" and "layout.olt", so a failure
// at any point leaves the user's tables as they were.

class QWidget;

namespace shell {

class STANDARDSHELLWINDOW;

// Steps 4 to 6 of the shell's post-initialisation: the question, then the layouts and
// the forms. FALSE when the question was closed without an answer; nothing has then
// been touched and the caller ends the program.
bool UPGRADEDATA(QWidget* owner);

// The merges on their own (each runs only when its files are there); TRUE when the
// merged table was installed.
bool MERGELAYOUTS();
bool MERGEFORMS();

// Step 7, and the end of a restore: the recent selections built anew from the layouts
// table by the shell's GETLAST5. The one place that asks for it.
void REBUILDRECENT(STANDARDSHELLWINDOW& shell);

}  // namespace shell
