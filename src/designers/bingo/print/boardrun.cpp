#include "designers/bingo/print/boardrun.h"

#include <vector>

#include "bingo/bingoset.h"
#include "designers/bingo/print/cardslot.h"
#include "layouts/bingotext.h"
#include "utilities/question.h"

namespace designers {

namespace {

// The slots of the layout's bingo cards, in slot order.
std::vector<int> cardsOf(const layouts::LayoutSlots& layout) {
  std::vector<int> cards;
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (!layout[n].isFree() && layout[n].descriptor.kindLetter() == BingoCardLetter) cards.push_back(n);
  return cards;
}

QString quotedPool() { return QLatin1Char('"') + bingo::WorkingPoolName + QLatin1Char('"'); }

}  // namespace

BoardRun::BoardRun(const bingo::BingoSet& set) : set_(set) {}

int BoardRun::GETNUMBOARDS(const layouts::LayoutSlots& layout) { return int(cardsOf(layout).size()); }

void BoardRun::end() {
  pool_.close();
  spent_ = false;
  boardsBefore_ = 0;
  boardsTaken_ = 0;
}

bool BoardRun::takeForCopy(const layouts::LayoutSlots& layout, CopyContext& copy, QObject* owner) {
  boardsBefore_ += boardsTaken_;
  boardsTaken_ = 0;
  copy.boards.clear();
  copy.board = boardsBefore_;
  if (!pool_.isOpen()) return false;
  const std::vector<int> cards = cardsOf(layout);
  std::vector<QString> spots;
  // The free spot as the layout keeps it, also when this workstation lacks the picture.
  for (int n : cards) spots.push_back(layouts::readBingoText(layout[n].text).freeSpot.left(100).trimmed());
  const auto boards = pool_.takeForCopy(set_, spots);
  if (!boards) {
    // Nothing more is printed from this pool in this run, rather than a card without numbers.
    // The copies drawn before this one keep their boards.
    QString why = pool_.error();
    if (!pool_.spendHeld()) why += QStringLiteral("; ") + pool_.error();
    utilities::askUser(utilities::Question::Warning, QStringLiteral("Board pool used up"),
                       QStringLiteral("Printing stops here, so that no bingo card is printed without numbers or "
                                      "twice: %1 (board pool %2).")
                           .arg(why, quotedPool()),
                       owner);
    pool_.close();
    spent_ = true;
    return false;
  }
  for (size_t i = 0; i < cards.size(); ++i) copy.boards[cards[i]] = (*boards)[i];
  boardsTaken_ = int(cards.size());
  return true;
}

bool BoardRun::spendDrawn(QObject* owner) {
  if (!pool_.isOpen() || pool_.spendHeld()) return true;
  utilities::askUser(utilities::Question::Warning, QStringLiteral("Board pool not written"),
                     QStringLiteral("Printing stops here: the boards of the cards just printed cannot be marked as "
                                    "used in the board pool %1 (%2), so they may come back in a later print unless "
                                    "a fresh pool is started.")
                         .arg(quotedPool(), pool_.error()),
                     owner);
  pool_.close();
  spent_ = true;
  return false;
}

}  // namespace designers
