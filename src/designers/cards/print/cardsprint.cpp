/*
 * Business card printing: the card words and the shifted printer.
 */
#include "designers/cards/print/cardsprint.h"

namespace designers {

KindPrint cardsPrint() {
  return {.words = cardsWords,
          .rule = {.jobName = QStringLiteral("Cards"), .printer = shiftedPrinter}};
}

}  // namespace designers
