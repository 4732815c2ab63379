#pragma once
// The question a designer asks before its unsaved changes are lost.

#include <QString>

class QWidget;

namespace canvas {

// "Save those changes?" with Yes, No and Cancel under `title` (trailing blanks cut;
// "Changes have been made." when empty): 1 Yes, 2 No, 3 anything else.
int SAVER(QWidget* owner, const QString& title = QString());
// The older question with Yes and No alone: TRUE for Yes.
bool SAVEIT(QWidget* owner);

}  // namespace canvas
