/*
 * Gathers the label print rule: LAPRINTER for plain sheets, LMPRINTER for merged ones, the default
 * lift, and 'R' blocks drawn by drawMergeBlockSlot.
 */
#include "designers/labels/print/labelsprint.h"

#include "designers/labels/print/laprinter.h"
#include "designers/labels/print/lmprinter.h"
#include "render/richblocks.h"

namespace designers {

KindPrint labelsPrint() {
  return {.words = labelsWords,
          .rule = {.jobName = QStringLiteral("Labels"),
                   .printer = kindPrinter<LAPRINTER>,
                   .mergePrinter = kindPrinter<LMPRINTER, false>,
                   .defaultLift = kLabelLift},
          .draws = {{'R', layoutFree(drawMergeBlockSlot)}}};
}

}  // namespace designers
