#pragma once
// The font question and the installed font list; fonts from font specifications and
// text measures are in render/textfonts.h.

#include <QFont>
#include <QString>
#include <QStringList>

#include "render/textfonts.h"
#include "layouts/fontspec.h"

class QWidget;

namespace canvas {

// The font question: the Font Selection dialog, started on `spec`'s face (by its stored
// name), size, style, underline and colour. Confirmed with a change, it returns a new
// point-form specification in which what the user left alone keeps its stored value;
// cancelled, or confirmed without a change, `spec` unchanged. `owner`'s screen
// resolution converts sizes. Italic and underline turned on are stored as "1".
layouts::FontSpec FONTSELECT(const layouts::FontSpec& spec, QWidget* owner = nullptr);

// Gives a new rich-text control its starting character format: 10-point Arial,
// black, no effects. Anything that is not a rich-text control is left alone.
void SETFONT(QWidget* control);

// The installed font list: the display's face names, each padded with blanks to
// 40 characters, sorted by their upper-case text. FILLAFONTS rebuilds it; FALSE
// (list unchanged) when there is no display to ask.
bool FILLAFONTS();
const QStringList& installedFonts();
// The entry of `face` as readers look it up (the face trimmed and padded to 40 characters).
QString fontListEntry(const QString& face);

}  // namespace canvas
