#pragma once
// The question for a picture file.

#include <QString>

class QWidget;

namespace canvas {

// Asks for a picture file; empty when cancelled.
QString GETIMAGEFILE(QWidget* owner);

}  // namespace canvas
