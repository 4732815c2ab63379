#pragma once
// What the small editing dialogs share: their buttons and their frame, in dialog units.
// Each dialog is shown through gui::asker().dialog(); the caller reads its public fields
// afterwards.

#include <QString>

class QDialog;
class QPushButton;

namespace gui {
class DialogUnits;
}

namespace canvas {

// A push button `name` of `d` that is never the default one.
QPushButton* editDialogButton(QDialog* d, const char* name, const QString& text);
// Titles `d` and fixes its size at `w` x `h` dialog units, in the dialog font.
void frameEditDialog(QDialog* d, const gui::DialogUnits& du, int w, int h, const QString& title);

}  // namespace canvas
