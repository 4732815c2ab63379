#include "designers/hangers/print/hangersprint.h"

#include "designers/hangers/print/haprinter.h"

namespace designers {

namespace {
// A single hanger is fed on paper as wide as one copy.
double hangerPaperWidth(const printing::PrintRequest& request, double sheetWidth,
                        const layouts::FormatArray& format) {
  return request.NFORM == kHangerSingle ? format[layouts::FormatArray::SUBW].toDouble() : sheetWidth;
}
}  // namespace

KindPrint hangersPrint() {
  return {.words = hangersWords,
          .rule = {.jobName = QStringLiteral("Hangers"),
                   .printer = kindPrinter<HAPRINTER>,
                   .paperWidth = hangerPaperWidth}};
}

}  // namespace designers
