#include "printrun/kindprint.h"

namespace designers {

void registerKindPrint(KindPrint print) {
  for (auto& [letter, make] : print.draws) registerObjectDraw(print.rule.kind, letter, std::move(make));
  registerPrintRule(print.forms, std::move(print.rule));
}

}  // namespace designers
