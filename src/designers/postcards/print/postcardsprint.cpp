/*
 * Assembles the post card kind's print description: its words, the PostCards job with shifted and
 * merged printers, and the 'R' draw.
 */
#include "designers/postcards/print/postcardsprint.h"

#include "render/richblocks.h"

namespace designers {

KindPrint postcardsPrint() {
  return {.words = postcardsWords,
          .rule = {.jobName = QStringLiteral("PostCards"),
                   .printer = shiftedPrinter,
                   .mergePrinter = mergedPrinter},
          .draws = {{'R', layoutFree(drawMergeBlockSlot)}}};
}

}  // namespace designers
