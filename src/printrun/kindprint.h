#pragma once
// KindPrint: all a kind prints by, apart from its window - its words, the forms its rule serves
// (as registerPrintRule takes them), the rule, and the draw functions of the letters it draws
// its own way (under its designer class). A kind's print library makes it; the kind's one
// registration, or a run with no window, registers it.

#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "printrun/kindwords.h"
#include "printrun/printrule.h"
#include "render/layoutrender.h"

namespace designers {

struct KindPrint {
  KindWords words{};
  // The form prefixes its rule serves; none given: its kind code. An empty list: no rule.
  std::optional<QStringList> forms{};
  // Its kind is the words' designer class.
  PrintRule rule{};
  std::vector<std::pair<char, DrawMaker>> draws{};
};

// Registers `print`'s rule for its forms and its draw functions, both under its words' class.
// Throws std::invalid_argument when its words name no class, or its rule names another.
void registerKindPrint(KindPrint print);

// A kind's printer of class `Printer`, as a print rule takes it; with `noneForNoCopies`, no
// printer when no copies are asked for: no job, not even an empty sheet.
template <class Printer, bool noneForNoCopies = true>
std::unique_ptr<printing::NupPrinter> kindPrinter(print::PageDevice& device, const PrintSetup& setup, const QString&,
                                                  CopyRecorder recorder) {
  if (noneForNoCopies && setup.copies < 1) return nullptr;
  return std::make_unique<Printer>(device, setup, std::move(recorder));
}

}  // namespace designers
