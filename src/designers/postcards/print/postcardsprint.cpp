#include "designers/postcards/print/postcardsprint.h"

#include "render/richblocks.h"

namespace designers {

KindPrint postcardsPrint() {
  return {.forms = {QStringLiteral("PO")},
          .rule = {.kind = QStringLiteral("POSTCARDS"),
                   .jobName = QStringLiteral("PostCards"),
                   .printer = shiftedPrinter,
                   .mergePrinter = mergedPrinter},
          .draws = {{'R', layoutFree(drawMergeBlockSlot)}}};
}

}  // namespace designers
