#include "designers/common/kindregistration.h"

#include <utility>

namespace designers {

void registerKind(KindRegistration kind) {
  if (kind.print.kind.isEmpty()) kind.print.kind = kind.shell.designerClass.toUpper();
  registerPrintRule(kind.printForms, std::move(kind.print));
  shell::registerKind(kind.shell);
}

}  // namespace designers
