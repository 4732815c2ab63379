#include "printrun/printrule.h"

#include <map>

#include "printrun/mergeprinter.h"

namespace designers {

std::unique_ptr<printing::NupPrinter> insetPrinter(print::PageDevice& device, const PrintSetup& setup,
                                                   const QString&, CopyRecorder recorder) {
  return std::make_unique<DesignerPrinter>(device, setup, std::move(recorder));
}

std::unique_ptr<printing::NupPrinter> mergedPrinter(print::PageDevice& device, const PrintSetup& setup,
                                                    const QString&, CopyRecorder recorder) {
  return std::make_unique<MergePrinter>(device, setup, std::move(recorder));
}

namespace {
std::map<QString, PrintRule>& rules() {
  static std::map<QString, PrintRule> byPrefix;
  return byPrefix;
}
}  // namespace

void registerPrintRule(const QStringList& formPrefixes, PrintRule rule) {
  for (const QString& prefix : formPrefixes) rules()[prefix.toUpper()] = rule;
}

const PrintRule* printRuleOf(const QString& formatId) {
  const QString id = formatId.trimmed().toUpper();
  // The longer prefix first: "T8" before "T".
  for (int length = 2; length >= 1; --length)
    if (const auto found = rules().find(id.left(length)); id.size() >= length && found != rules().end())
      return &found->second;
  return nullptr;
}

}  // namespace designers
