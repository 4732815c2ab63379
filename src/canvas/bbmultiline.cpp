/*
 * A MenuMultiLine on BBTMENU, given its Undo, Cut, Copy and Delete ids.
 */
#include "canvas/bbmultiline.h"

namespace canvas {

BBMULTILINE::BBMULTILINE(QWidget* owner)
    : MenuMultiLine(owner, QStringLiteral("BBTMENU"), ItemIds{24604, 24614, 24615, 24617}) {}

}  // namespace canvas
