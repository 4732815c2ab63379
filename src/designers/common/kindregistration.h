#pragma once
// A kind's one registration: what the shell shows and opens it by (its designer, menu items,
// recent-selection word, preview and open commands) and how it prints. Each kind calls
// registerKind once, from its own folder; nothing else in the program lists the kinds.

#include <QList>
#include <QString>

#include "printrun/kindprint.h"
#include "shell/designerwindow.h"
#include "shell/stationerykind.h"

namespace designers {

struct KindRegistration {
  // The designer class the shell opens the kind by; when left empty, its print rule's kind.
  QString designerClass{};
  // Makes its windows (factoryOf).
  shell::DesignerFactory factory{};
  // The rows it serves (one class may serve several menu items, and rows no item opens); their
  // designer class is the one above.
  QList<shell::StationeryKind> rows{};
  // How it prints (its print library's KindPrint); the rule's kind is the designer class when
  // left empty.
  KindPrint print{};
};

// Makes the kind known to the shell, in place of what its class registered before (no factory
// and no rows withdraw it), and its print rule to every print of its forms. Throws
// std::invalid_argument when neither it nor its print rule names the designer class.
void registerKind(KindRegistration kind);

// The factory of designer windows of class `Kind`.
template <class Kind>
shell::DesignerFactory factoryOf() {
  return [](shell::STANDARDSHELLWINDOW* owner, const QString& openParameter) -> shell::DesignerWindow* {
    return new Kind(owner, openParameter);
  };
}

}  // namespace designers
