#pragma once
// Picture commands of Select Mode: stretch to fit and turning by 90 degrees.

#include <QString>

namespace designers {

class DESIGNER;

bool isArrangementCommand(const QString& name);
bool performArrangement(DESIGNER& designer, const QString& name);

}  // namespace designers
