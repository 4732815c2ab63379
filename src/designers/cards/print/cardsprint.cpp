#include "designers/cards/print/cardsprint.h"

namespace designers {

KindPrint cardsPrint() {
  return {.forms = {QStringLiteral("BC")},
          .rule = {.kind = QStringLiteral("CARDS"), .jobName = QStringLiteral("Cards"), .printer = shiftedPrinter}};
}

}  // namespace designers
