#include "designers/common/kindregistration.h"

#include <stdexcept>
#include <utility>

namespace designers {

void registerKind(KindRegistration kind) {
  QString& designerClass = kind.designerClass;
  if (designerClass.isEmpty()) designerClass = kind.print.rule.kind;
  // A kind with no name could be registered but never opened: say so at start-up instead.
  if (designerClass.isEmpty()) throw std::invalid_argument("registerKind: the kind names no designer class");
  if (kind.print.rule.kind.isEmpty()) kind.print.rule.kind = designerClass.toUpper();
  shell::setKindRows(designerClass, kind.rows);
  shell::registerDesigner(designerClass, std::move(kind.factory));
  registerKindPrint(std::move(kind.print));
}

}  // namespace designers
