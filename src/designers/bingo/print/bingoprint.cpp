/*
 * Builds the bingo kind's print description: its words, a job named "Bingo cards" printed through
 * the boards printer, the set a saved layout's cards show, and the cards' draw function registered
 * under the bingo card letter.
 */
#include "designers/bingo/print/bingoprint.h"

#include <memory>
#include <utility>

#include "bingo/bingoset.h"
#include "designers/bingo/print/boardsprinter.h"
#include "designers/bingo/print/cardslot.h"
#include "render/layoutdrawing.h"

namespace designers {

namespace {
// The name argument is ignored; each call makes a fresh boards printer, with the recorder moved
// into it.
std::unique_ptr<printing::NupPrinter> boardsPrinter(print::PageDevice& device, const PrintSetup& setup,
                                                    const QString&, CopyRecorder recorder) {
  return std::make_unique<BoardsPrinter>(device, setup, std::move(recorder));
}

// A saved layout's cards show the set it names, the standard set filling in what it lacks.
std::shared_ptr<void> layoutSet(const QString& name, LayoutDrawing& drawing) {
  auto set = std::make_shared<bingo::BingoSet>();
  set->CSETN = bingo::BingoSet::Standard;
  set->GETSETS();
  set->LOADLAYOUTSET(name);
  // The drawing holds only a raw pointer; the returned shared pointer is what keeps the set alive,
  // so the caller must hold it for as long as the drawing may use the set.
  drawing.bingoSet = set.get();
  return set;
}
}  // namespace

KindPrint bingoPrint() {
  return {.words = bingoWords,
          .rule = {.jobName = QStringLiteral("Bingo cards"),
                   .printer = boardsPrinter,
                   .layoutState = layoutSet},
          .draws = {{BingoCardLetter, bingoCardDraws()}}};
}

}  // namespace designers
