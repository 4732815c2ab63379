#pragma once
// The text formatting commands of a designer (tool bar and the block's menu):
// alignment, bold, italic, underline and colour of the selected rich-text block.
// Each changes one property of the selection, keeps the others, and marks the
// layout changed.

#include "gui/commands.h"

namespace shell {
class MYTOOLBAR;
}

namespace designers {

class Designer;

// Releases the bold, italic, underline and alignment buttons: nothing selected has a format.
void releaseFormatButtons(shell::MYTOOLBAR* bar);

// The formatting commands ("FONTBOLD", "TEXTLEFT", ...), part of every designer's table.
const gui::CommandTable<Designer>& formattingCommands();

}  // namespace designers
