#include "designers/envelopes/print/envelopesprint.h"

#include "render/richblocks.h"

namespace designers {

KindPrint envelopesPrint() {
  return {.forms = {QStringLiteral("EN")},
          .rule = {.kind = QStringLiteral("ENVELOPES"),
                   .jobName = QStringLiteral("Envelopes"),
                   .printer = insetPrinter,
                   .mergePrinter = mergedPrinter},
          .draws = {{'R', layoutFree(drawMergeBlockSlot)}}};
}

}  // namespace designers
