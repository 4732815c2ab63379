/*
 * Binds MenuMultiLine to the TMENU menu and to its item ids for undo, cut, copy and delete.
 */
#include "canvas/multiline.h"

namespace canvas {

MULTILINE::MULTILINE(QWidget* owner)
    : MenuMultiLine(owner, QStringLiteral("TMENU"), ItemIds{28368, 28370, 28371, 28373}) {}

}  // namespace canvas
