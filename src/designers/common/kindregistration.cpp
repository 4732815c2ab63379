#include "designers/common/kindregistration.h"

#include <utility>

namespace designers {

void registerKind(KindRegistration kind) {
  QString& designerClass = kind.designerClass;
  if (designerClass.isEmpty()) designerClass = kind.print.rule.kind;
  if (kind.print.rule.kind.isEmpty()) kind.print.rule.kind = designerClass.toUpper();
  shell::setKindRows(designerClass, kind.rows);
  shell::registerDesigner(designerClass, std::move(kind.factory));
  registerKindPrint(std::move(kind.print));
}

}  // namespace designers
