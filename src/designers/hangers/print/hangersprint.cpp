#include "designers/hangers/print/hangersprint.h"

#include "designers/hangers/print/haprinter.h"

namespace designers {

namespace {
std::unique_ptr<printing::NupPrinter> hangerPrinter(print::PageDevice& device, const PrintSetup& setup,
                                                    const QString&, CopyRecorder recorder) {
  // No copies asked for: no job, not even an empty sheet.
  if (setup.copies < 1) return nullptr;
  return std::make_unique<HAPRINTER>(device, setup, std::move(recorder));
}

double hangerPaperWidth(const printing::PrintRequest& request, double sheetWidth,
                        const layouts::FormatArray& format) {
  return request.NFORM == kHangerSingle ? format[layouts::FormatArray::SUBW].toDouble() : sheetWidth;
}
}  // namespace

KindPrint hangersPrint() {
  return {.forms = {QStringLiteral("HA")},
          .rule = {.kind = QStringLiteral("HANGERS"),
                   .jobName = QStringLiteral("Hangers"),
                   .printer = hangerPrinter,
                   .paperWidth = hangerPaperWidth}};
}

}  // namespace designers
