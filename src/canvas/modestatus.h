#pragma once
// The status-bar text that names a designer's mode.

#include <QString>

class QToolBar;

namespace canvas {

// The shell tool bar's mode buttons; a designer disables the button of its mode.
// A tool-bar button carries its command id in the action property "stnMenuId".
enum ModeButton { SelectModeButton = 13121, TextModeButton = 13122, PreviewModeButton = 13123,
                  BackgroundModeButton = 13124 };

// The status-bar text of the mode whose button is disabled (preview, text, select,
// background, first match wins); empty when none is; a single blank without a tool bar.
QString WINSTATUS(const QToolBar* toolBar);

}  // namespace canvas
