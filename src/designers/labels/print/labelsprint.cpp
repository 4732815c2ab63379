#include "designers/labels/print/labelsprint.h"

#include "designers/labels/print/laprinter.h"
#include "designers/labels/print/lmprinter.h"
#include "render/richblocks.h"

namespace designers {

namespace {
std::unique_ptr<printing::NupPrinter> labelPrinter(print::PageDevice& device, const PrintSetup& setup,
                                                   const QString&, CopyRecorder recorder) {
  if (setup.copies < 1) return nullptr;
  return std::make_unique<LAPRINTER>(device, setup, std::move(recorder));
}

std::unique_ptr<printing::NupPrinter> labelMergePrinter(print::PageDevice& device, const PrintSetup& setup,
                                                        const QString&, CopyRecorder recorder) {
  return std::make_unique<LMPRINTER>(device, setup, std::move(recorder));
}
}  // namespace

KindPrint labelsPrint() {
  return {.forms = {QStringLiteral("LA")},
          .rule = {.kind = QStringLiteral("LABELS"),
                   .jobName = QStringLiteral("Labels"),
                   .printer = labelPrinter,
                   .mergePrinter = labelMergePrinter,
                   .defaultLift = kLabelLift},
          .draws = {{'R', layoutFree(drawMergeBlockSlot)}}};
}

}  // namespace designers
