#pragma once
// The text formatting commands of a designer (tool bar and the block's menu):
// alignment, bold, italic, underline and colour of the selected rich-text block.
// Each changes one property of the selection, keeps the others, and marks the
// layout changed.

#include <QString>

namespace designers {

class Designer;

// True for the formatting commands ("FONTBOLD", "TEXTLEFT", ...).
bool isFormattingCommand(const QString& name);
// Runs formatting command `name` on `designer`; false when it is none.
bool performFormatting(Designer& designer, const QString& name);

}  // namespace designers
