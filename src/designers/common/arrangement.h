#pragma once
// Picture commands of Select Mode: stretch to fit and turning by 90 degrees.

#include "gui/commands.h"

namespace designers {

class Designer;

// "IMAGESTRETCH" and "IMAGEROTATE", part of every designer's table.
const gui::CommandTable<Designer>& arrangementCommands();

}  // namespace designers
