#pragma once
// A window's numbered edit fields, looked up by number.

class QObject;

namespace canvas {

// The window's edit field OEDIT1 to OEDIT10 (a dynamic property of that name), or
// nothing for any other n or when the window has no such field.
QObject* GETFIELDOBJ(const QObject* window, int n);

}  // namespace canvas
