#include "designers/common/kindregistration.h"

#include <utility>

namespace designers {

void registerKind(KindRegistration kind) {
  if (kind.print.rule.kind.isEmpty()) kind.print.rule.kind = kind.shell.designerClass.toUpper();
  registerKindPrint(std::move(kind.print));
  shell::registerKind(kind.shell);
}

}  // namespace designers
