#pragma once
// Rotatable text fields of a designer: adding one turned right or left, editing
// its text, its font and its alignment.

#include <QPoint>
#include <QString>

namespace designers {

class Designer;

// True for the commands of rotatable text fields ("ADDDESC270", "DESCEDIT", ...).
bool isTextFieldCommand(const QString& name);
// Runs command `name` on `designer`; false when it is none of them.
bool performTextField(Designer& designer, const QString& name);

// Where a new 50 x 50 field goes (stored X and Y): at the insertion point, kept inside
// the canvas; the top-left corner before the first press.
QPoint fieldPlace(const Designer& designer);
// Adds a field turned right ("CRD") or left ("CLD") at the insertion point. FALSE
// when all slots are in use.
bool ADDDESCFIELD(Designer& designer, const QString& code);
// The text editor of the selected field; the layout counts as changed either way.
void DESCEDIT(Designer& designer);

}  // namespace designers
