#pragma once

#include <QList>
#include <QString>

namespace designers {

// What a mode makes of the window: the command that enters it, what may be edited, the tool bar.
struct ModeSpec {
  QString method;       // the command that enters it ("EDITLAYOUT")
  bool LEDLAY = false;  // objects are selected, moved and sized
  bool LTEDIT = false;  // texts are typed into
  QList<int> enable;    // tool-bar items enabled (in Preview Mode: disabled for a view-only layout)
  QList<int> disable;   // tool-bar items disabled
  bool fontBoxes = false;  // the shell's font boxes stay usable (Text Mode decides by its first block)
};

}  // namespace designers
