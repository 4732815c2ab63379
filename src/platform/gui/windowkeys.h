#pragma once
// Every window of the program takes the keyboard as it opens and gives it back, as it closes,
// to the window it was opened from: a window manager does both by itself, but without one X
// leaves the keyboard where it was as a window opens, and hands it to the screen's root as the
// window holding it goes, so that keys reach nothing until a click. A window that opens as
// another closes takes them on its way back. A window opened while another program holds the
// keyboard leaves it there. Popups, tool windows and a window shown without activation are left
// alone.

namespace gui {

// Starts the hand-over for the running application; further calls, and calls before the
// application object exists, do nothing.
void handKeysBetweenWindows();

}  // namespace gui
