#pragma once
// Picture commands of Select Mode: stretch to fit and turning by 90 degrees.

#include <QString>

namespace designers {

class Designer;

bool isArrangementCommand(const QString& name);
bool performArrangement(Designer& designer, const QString& name);

}  // namespace designers
