#pragma once
// PrintRule: how a kind prints, apart from its window - its objects' draw functions, its
// slot rule for plain and for merged copies, its job name, the lift and paper width it
// prints by, and what it keeps for a layout's objects. Each kind registers its rule for the
// forms it opens; the designer window and the printing of a saved layout take the same
// printers from it, so both run the one print loop alike.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "printrun/designerprinter.h"
#include "render/layoutrender.h"
#include "layouts/loader.h"
#include "printrun/printrequest.h"

namespace print {
class PageDevice;
}
namespace printing {
class NupPrinter;
}

namespace designers {

// The printer of one job of a kind: its slot rule, each copy drawn by `recorder`; form
// `formatId`. None: nothing to print.
using KindPrinter = std::function<std::unique_ptr<printing::NupPrinter>(
    print::PageDevice& device, const PrintSetup& setup, const QString& formatId, CopyRecorder recorder)>;

// The inset slot rule every kind prints plain copies by unless it has its own.
std::unique_ptr<printing::NupPrinter> insetPrinter(print::PageDevice& device, const PrintSetup& setup,
                                                   const QString& formatId, CopyRecorder recorder);
// Whole sheets by the shifted rule: stock the copies are cut or torn from.
std::unique_ptr<printing::NupPrinter> shiftedPrinter(print::PageDevice& device, const PrintSetup& setup,
                                                     const QString& formatId, CopyRecorder recorder);
// The shifted rule of merged copies.
std::unique_ptr<printing::NupPrinter> mergedPrinter(print::PageDevice& device, const PrintSetup& setup,
                                                    const QString& formatId, CopyRecorder recorder);

struct PrintRule {
  QString kind{};     // the designer class its draw functions are under: its KindPrint's words' (set when registered)
  QString jobName{};  // the print job's name
  KindPrinter printer = insetPrinter;
  // Merged copies; none for a kind that does not merge.
  KindPrinter mergePrinter{};
  // The vertical shift (inches) where the request gives none.
  double defaultLift = 0;
  // The paper width (inches) the paper is set or centred by for `request`: none, the sheet's.
  std::function<double(const printing::PrintRequest& request, double sheetWidth, const layouts::FormatArray& format)>
      paperWidth{};
  // What the kind keeps for the objects of a loaded layout, from the record's extra text (a
  // bingo layout's set by its name), put into `drawing`; what it returns holds it.
  std::function<std::shared_ptr<void>(const QString& extra, LayoutDrawing& drawing)> layoutState{};
};

// The rule of the forms whose id begins with one of `formPrefixes` ("LA"; "T" for every form
// beginning with it).
void registerPrintRule(const QStringList& formPrefixes, PrintRule rule);
// The rule of form `formatId`; none for a form no kind registered.
const PrintRule* printRuleOf(const QString& formatId);

// What the print hooks of a layout of form `formatId` answer from its kind's rule `rule`
// (none: the rules every kind has unless it gives its own): the printer of plain or of
// merged copies, the job name (`otherwise` without a rule), the paper width and the lift.
std::unique_ptr<printing::NupPrinter> rulePrinter(const PrintRule* rule, bool merged, print::PageDevice& device,
                                                  const PrintSetup& setup, const QString& formatId,
                                                  CopyRecorder recorder);
QString ruleJobName(const PrintRule* rule, const QString& otherwise);
double rulePaperWidth(const PrintRule* rule, const printing::PrintRequest& request, double sheetWidth,
                      const layouts::FormatArray& format);
double ruleLift(const PrintRule* rule);

}  // namespace designers
