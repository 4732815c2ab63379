/*
 * Envelope printing: the inset rule for plain layouts, the merge printer for merged ones, and
 * merge-aware drawing of 'R' blocks.
 */
#include "designers/envelopes/print/envelopesprint.h"

#include "render/richblocks.h"

namespace designers {

KindPrint envelopesPrint() {
  return {.words = envelopesWords,
          .rule = {.jobName = QStringLiteral("Envelopes"),
                   .printer = insetPrinter,
                   .mergePrinter = mergedPrinter},
          .draws = {{'R', layoutFree(drawMergeBlockSlot)}}};
}

}  // namespace designers
