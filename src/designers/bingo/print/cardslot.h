#pragma once
// The bingo card as a slot of a layout, drawn with no window: descriptor kind letter "B", the
// numbers font in characters 1-51, the object text the free-spot file and the header font on
// two lines.

#include <functional>

#include "bingo/bingoentry.h"
#include "layouts/layoutslots.h"
#include "render/layoutrender.h"

namespace bingo {
class BingoSet;
}

namespace designers {

inline constexpr char BingoCardLetter = 'B';

// The sample board the card of slot `n` shows on the canvas; none without one.
using SampleBoards = std::function<const bingo::Board*(int n)>;

// The card of a slot of `layout` drawn from the slot alone: the numbers font of its
// descriptor, the header font of its text, the headers and pictures of `set`. On the
// canvas it shows its sample board (3 pixels short of its top edge, as it always stood
// there), or the set's fault; in a printed copy the board the copy took for its slot
// number, and nothing when the copy has none, rather than a card repeated.
ObjectDraw bingoCardDraw(const bingo::BingoSet& set, const layouts::LayoutSlots& layout, SampleBoards samples = {});

// The cards' draw function, as the bingo kind registers it: through the layout's set, with
// its sample boards on the screen; none while the layout has no set.
DrawMaker bingoCardDraws();

}  // namespace designers
