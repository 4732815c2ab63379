#pragma once
// A kind's one registration: what the shell shows and opens it by (its designer, menu items,
// recent-selection word, preview and open commands) and how it prints. Each kind calls
// registerKind once, from its own folder; nothing else in the program lists the kinds.

#include <QString>
#include <QStringList>

#include "printrun/kindprint.h"
#include "shell/kindregistration.h"

namespace shell {
class STANDARDSHELLWINDOW;
}

namespace designers {

struct KindRegistration {
  // The designer class, its factory (factoryOf) and the rows it serves.
  shell::KindRegistration shell{};
  // How it prints (its print library's KindPrint); the rule's kind is the designer class when
  // left empty.
  KindPrint print{};
};

// Makes the kind known to the shell and its print rule to every print of its forms.
void registerKind(KindRegistration kind);

// The factory of designer windows of class `Kind`.
template <class Kind>
shell::DesignerFactory factoryOf() {
  return [](shell::STANDARDSHELLWINDOW* owner, const QString& openParameter) -> shell::DesignerWindow* {
    return new Kind(owner, openParameter);
  };
}

}  // namespace designers
