#pragma once
// Small functions every designer window uses: the mode's status text, the save
// question and the printer's paper size.

#include <QString>

class QObject;
class QToolBar;
class QWidget;

namespace print {
class PRINTINGDEVICE;
}

namespace canvas {

// The shell tool bar's mode buttons; a designer disables the button of its mode.
// A tool-bar button carries its command id in the action property "stnMenuId".
enum ModeButton { SelectModeButton = 13121, TextModeButton = 13122, PreviewModeButton = 13123,
                  BackgroundModeButton = 13124 };

// The status-bar text of the mode whose button is disabled (preview, text, select,
// background, first match wins); empty when none is; a single blank without a tool bar.
QString WINSTATUS(const QToolBar* toolBar);

// "Save those changes?" with Yes, No and Cancel under `title` (trailing blanks cut;
// "Changes have been made." when empty): 1 Yes, 2 No, 3 anything else.
int SAVER(QWidget* owner, const QString& title = QString());
// The older question with Yes and No alone: TRUE for Yes.
bool SAVEIT(QWidget* owner);
// Asks for a picture file; empty when cancelled.
QString GETIMAGEFILE(QWidget* owner);

// Sets the printer's sheet to `length` by `width` tenths of a millimetre: legal
// paper for 8.5 x 14 inches either way round, otherwise a custom size.
void SETPAPERSIZE(print::PRINTINGDEVICE& device, int length, int width);

}  // namespace canvas

namespace canvas {
// The window's edit field OEDIT1 to OEDIT10 (a dynamic property of that name), or
// nothing for any other n or when the window has no such field.
QObject* GETFIELDOBJ(const QObject* window, int n);
}  // namespace canvas
