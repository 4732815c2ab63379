#pragma once
// The text formatting commands of a designer (tool bar and the block's menu):
// alignment, bold, italic, underline and colour of the selected rich-text block.
// Each changes one property of the selection, keeps the others, and marks the
// layout changed.

#include "gui/commands.h"

namespace designers {

class Designer;

// The formatting commands ("FONTBOLD", "TEXTLEFT", ...), part of every designer's table.
const gui::CommandTable<Designer>& formattingCommands();

}  // namespace designers
