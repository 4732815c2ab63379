#pragma once
// What a kind tells the shell about itself when it registers.

#include <QList>
#include <QString>

#include "shell/designerwindow.h"
#include "shell/stationerykind.h"

namespace shell {

// What a kind tells the shell about itself: its designer and the rows it serves (one class may
// serve several menu items, and rows no item opens).
struct KindRegistration {
  QString designerClass{};
  DesignerFactory factory{};
  QList<StationeryKind> rows{};  // their designerClass is taken from above
};
// Makes the kind known: its factory and its rows, in place of what its class registered before
// (a registration with no factory and no rows withdraws the kind).
void registerKind(const KindRegistration& kind);

}  // namespace shell
