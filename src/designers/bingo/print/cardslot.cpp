/*
 * Turns a layout's bingo card slots into draw functions. bingoCardDraws first checks that the
 * layout has both a set and slots, then bingoCardDraw builds a closure that reads the fonts from
 * the slot. On screen the closure draws the sample board or the set's fault note; in a printed
 * copy it draws the board that copy took for that slot number.
 */
#include "designers/bingo/print/cardslot.h"

#include <QPainter>
#include <QRectF>
#include <utility>

#include "bingo/bingoset.h"
#include "bingo/cardcontent.h"
#include "designers/bingo/print/carddrawing.h"
#include "layouts/bingotext.h"
#include "render/copycontext.h"
#include "render/layoutdrawing.h"

namespace designers {

ObjectDraw bingoCardDraw(const bingo::BingoSet& set, const layouts::LayoutSlots& layout, SampleBoards samples) {
  // The set and layout are captured by reference, so both must outlive the returned function; the
  // sample source is moved in.
  return [&set, &layout, samples = std::move(samples)](QPainter& dc, const layouts::Slot& slot, const QRect& box,
                                                      const CopyContext& copy) {
    // The slot's number is the key both for the sample boards and for the copy's boards, as
    // BoardRun::takeForCopy stores them.
    const int n = layout.numberOf(slot);
    const layouts::FontSpec numbers = slot.descriptor.font();
    const layouts::FontSpec header = layouts::FontSpec::fromText(layouts::readBingoText(slot.text).headerFont);
    // A blank font stands for the card's default, as the card takes it.
    const auto orDefault = [](const layouts::FontSpec& f) {
      return f.text().trimmed().isEmpty() ? layouts::FontSpec::bingoDefault() : f;
    };
    bingo::CardContent content{nullptr, &set.AHEAD, &set.AHEAD, orDefault(numbers), orDefault(header)};
    if (copy.onScreen()) {
      const QRectF target(box.x(), box.y() + 3, box.width(), box.height() - 3);
      // A set fault wins over any sample board, so the card shows the note instead of a board.
      if (!set.fault().isEmpty()) {
        bingo::DRAWCARDNOTE(dc, target, set.fault());
        return;
      }
      content.board = samples ? samples(n) : nullptr;
      if (content.board) bingo::DRAWCARD(dc, target, content);
      return;
    }
    const auto board = copy.boards.find(n);
    // No board for this slot, for example after the pool ran out during the run: the card is left
    // undrawn rather than drawn empty or repeated.
    if (board == copy.boards.end()) return;
    content.board = &board->second;
    // A printed card is inset 1 unit from the top, where the screen card is inset 3.
    bingo::DRAWCARD(dc, QRectF(box.x(), box.y() + 1, box.width(), box.height() - 1), content);
  };
}

DrawMaker bingoCardDraws() {
  return [](const LayoutDrawing& layout) -> ObjectDraw {
    if (!layout.bingoSet || !layout.layoutSlots) return {};
    return bingoCardDraw(*layout.bingoSet, *layout.layoutSlots, layout.sampleBoard);
  };
}

}  // namespace designers
