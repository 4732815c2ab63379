#pragma once

#include "bingo/bingoentry.h"

#include <functional>

namespace layouts {
class LayoutSlots;
}
namespace bingo {
class BingoSet;
}

namespace designers {

// What the objects of one layout draw with beside their own slots.
struct LayoutDrawing {
  const layouts::LayoutSlots* layoutSlots = nullptr;
  int canvasHeight = 0;
  const bingo::BingoSet* bingoSet = nullptr;  // the set the layout's bingo cards show
  // On the screen: the sample board the card of slot n shows; none without one.
  std::function<const bingo::Board*(int n)> sampleBoard;
};

}  // namespace designers
