#include "designers/bingo/cardboards.h"

#include "bingo/bingoset.h"
#include "designers/bingo/bingocardobject.h"
#include "designers/common/designer.h"

namespace designers {

namespace {
// The card objects of the layout, in slot order.
std::vector<const BingoCardObject*> cardsOf(DESIGNER& designer) {
  std::vector<const BingoCardObject*> cards;
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (const auto* card = dynamic_cast<const BingoCardObject*>(objectOf(designer.DOC.ALAYOUT[n])))
      cards.push_back(card);
  return cards;
}
}  // namespace

CardBoards::CardBoards(const bingo::BingoSet& set) : set_(set) {}

int CardBoards::GETNUMBOARDS(DESIGNER& designer) { return int(cardsOf(designer).size()); }

bool CardBoards::begin(DESIGNER& designer, int copies, int copiesPerSheet, QWidget* owner) {
  end();
  if (!pool_.open(owner)) return false;
  if (!pool_.allows(copies, GETNUMBOARDS(designer), copiesPerSheet, owner)) {
    pool_.close();
    return false;
  }
  return true;
}

void CardBoards::end() {
  pool_.close();
  boards_.clear();
  spent_ = false;
  copyTaken_ = -1;
  boardsBefore_ = 0;
}

bool CardBoards::takeForCopy(DESIGNER& designer, CopyContext& copy, QWidget* owner) {
  boardsBefore_ += int(boards_.size());
  boards_.clear();
  copyTaken_ = copy.copy;
  copy.board = boardsBefore_;
  if (!pool_.isOpen()) return false;
  const std::vector<const BingoCardObject*> cards = cardsOf(designer);
  std::vector<QString> spots;
  for (const BingoCardObject* card : cards) spots.push_back(card->freeSpotName());
  const auto boards = pool_.takeForCopy(set_, spots, owner);
  if (!boards) {
    // Spent: nothing more is printed from this pool in this run.
    pool_.close();
    spent_ = true;
    return false;
  }
  for (size_t i = 0; i < cards.size(); ++i) boards_[cards[i]] = (*boards)[i];
  return true;
}

const bingo::Board* CardBoards::boardFor(const CopyContext& copy, const BingoCardObject* card) const {
  if (copy.onScreen() || copy.copy != copyTaken_) return nullptr;
  const auto it = boards_.find(card);
  return it == boards_.end() ? nullptr : &it->second;
}

}  // namespace designers
