#pragma once
// A kind's one registration: what the shell shows and opens it by (its designer, menu items,
// recent-selection word, preview and open commands) and how it prints, all under the words of
// its KindPrint. Each kind calls registerKind once, from its own folder; nothing else in the
// program lists the kinds.

#include <QList>
#include <QString>

#include "printrun/kindprint.h"
#include "shell/designerwindow.h"
#include "shell/stationerykind.h"

namespace designers {

struct KindRegistration {
  // Makes its windows (factoryOf); each opens under the words of `print`.
  shell::DesignerFactory factory{};
  // The rows it serves (one class may serve several menu items, and rows no item opens). Their
  // designer class is the kind's; a row that leaves them out takes the kind's code, its own code
  // as its format prefix, and the kind's default form as its default open parameter.
  QList<shell::StationeryKind> rows{};
  // Its words and how it prints (its print library's KindPrint).
  KindPrint print{};
};

// Makes the kind known to the shell, in place of what its class registered before, and its
// print rule to every print of its forms; no factory and no rows withdraw it (its print stays).
// Throws std::invalid_argument when its words do not fit together (wordsFit), as when they name
// no designer class.
void registerKind(KindRegistration kind);

// The words of the kind registered under `designerClass`; none when no kind is (or it was
// withdrawn).
const KindWords* registeredWords(const QString& designerClass);
// The words of every registered kind, by class name.
QList<KindWords> registeredKinds();

// The factory of designer windows of class `Kind`.
template <class Kind>
shell::DesignerFactory factoryOf() {
  return [](shell::STANDARDSHELLWINDOW* owner, const QString& openParameter) -> shell::DesignerWindow* {
    return new Kind(owner, openParameter);
  };
}

}  // namespace designers
