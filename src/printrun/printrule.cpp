/*
 * Keeps each kind's print rule in one table keyed by upper-case form prefix. It answers printers,
 * job names, paper widths and lift from a rule, or from the defaults when there is none.
 * registerPrintRule fills the table, and printRuleOf looks a form id up by its two-letter prefix
 * first, then its one-letter one.
 */
#include "printrun/printrule.h"

#include <map>

#include "printrun/mergeprinter.h"
#include "printrun/shiftedprinter.h"

namespace designers {

std::unique_ptr<printing::NupPrinter> insetPrinter(print::PageDevice& device, const PrintSetup& setup,
                                                   const QString&, CopyRecorder recorder) {
  return std::make_unique<DesignerPrinter>(device, setup, std::move(recorder));
}

std::unique_ptr<printing::NupPrinter> shiftedPrinter(print::PageDevice& device, const PrintSetup& setup,
                                                     const QString&, CopyRecorder recorder) {
  return std::make_unique<ShiftedPrinter>(device, setup, std::move(recorder));
}

std::unique_ptr<printing::NupPrinter> mergedPrinter(print::PageDevice& device, const PrintSetup& setup,
                                                    const QString&, CopyRecorder recorder) {
  return std::make_unique<MergePrinter>(device, setup, std::move(recorder));
}

namespace {
std::map<QString, PrintRule>& rules() {
  // Built on first use, so a registration made before anything else still finds the table.
  static std::map<QString, PrintRule> byPrefix;
  return byPrefix;
}
}  // namespace

void registerPrintRule(const QStringList& formPrefixes, PrintRule rule) {
  // A prefix registered again replaces the earlier rule.
  for (const QString& prefix : formPrefixes) rules()[prefix.toUpper()] = rule;
}

const PrintRule* printRuleOf(const QString& formatId) {
  // The size check keeps a one-letter id such as "T" from matching at length two.
  const QString id = formatId.trimmed().toUpper();
  // The longer prefix first: "T8" before "T".
  for (int length = 2; length >= 1; --length)
    if (const auto found = rules().find(id.left(length)); id.size() >= length && found != rules().end())
      return &found->second;
  return nullptr;
}

std::unique_ptr<printing::NupPrinter> rulePrinter(const PrintRule* rule, bool merged, print::PageDevice& device,
                                                  const PrintSetup& setup, const QString& formatId,
                                                  CopyRecorder recorder) {
  // Lets `own` bind to an empty printer when there is no rule.
  const KindPrinter none;
  const KindPrinter& own = rule ? (merged ? rule->mergePrinter : rule->printer) : none;
  // With no own printer, merged copies fall back to mergedPrinter and plain ones to insetPrinter.
  const KindPrinter& make = own ? own : merged ? KindPrinter(mergedPrinter) : KindPrinter(insetPrinter);
  return make(device, setup, formatId, std::move(recorder));
}

QString ruleJobName(const PrintRule* rule, const QString& otherwise) { return rule ? rule->jobName : otherwise; }

double rulePaperWidth(const PrintRule* rule, const printing::PrintRequest& request, double sheetWidth,
                      const layouts::FormatArray& format) {
  // A rule without a paperWidth leaves the sheet's width unchanged.
  return rule && rule->paperWidth ? rule->paperWidth(request, sheetWidth, format) : sheetWidth;
}

double ruleLift(const PrintRule* rule) { return rule ? rule->defaultLift : 0; }

}  // namespace designers
