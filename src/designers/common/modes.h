#pragma once
// The four modes of a designer window and the table that says what each one does:
// its method, whether objects are moved with the mouse (LEDLAY) or texts typed into
// (LTEDIT), and the tool-bar items it enables and disables. NMODE is the one truth
// of which mode a window is in; everything else is read from this table.

#include <QList>
#include <QString>
#include <map>
#include "designers/common/modespec.h"

namespace designers {

enum Mode { SelectMode = 1, TextMode = 2, BackgroundMode = 3, PreviewMode = 4 };

using ModeTable = std::map<int, ModeSpec>;

// The table every designer starts from; a kind adds its own tool-bar items to it.
ModeTable standardModes();

// The heading of mode `mode` in a designer's manual section, which its quick help opens:
// "Select Mode", "Text Mode", "Background Mode", and "Preview Mode" for any other value.
QString modeHeading(int mode);

}  // namespace designers
