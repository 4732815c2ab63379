#pragma once
// What the mail-merge kinds (post cards, envelopes, address labels) add to the designer:
// address fields, rich-text blocks that draw an address field closed up, and the test
// whether a layout holds merge tokens.

#include <QString>
#include <memory>

#include "designers/common/slotcontrol.h"
#include "render/blocklayouts.h"

class QTextDocument;
class QWidget;

namespace designers {

class Designer;

// The canvas menu's "Add &address field", which every merge kind adds to the menu when it
// is registered (addAddressFieldItem).
inline constexpr int kAddAddressFieldItem = 24591;
void addAddressFieldItem();

// The text of a new address field: five lines of merge tokens.
QString addressFieldText();

// The rich-text blocks of a mail-merge kind (register it for 'R', with drawMergeBlockSlot as
// their draw): edited as every block is; an address field ("M" at 72) is drawn without its
// blank lines.
std::unique_ptr<SlotControl> makeMergeBlock(Designer& designer, const layouts::Descriptor& d, int slot);

// Adds an address field, 300 x 100, at the insertion point kept inside the canvas's
// right and top edges (the top-left corner without one), into the first free slot. The
// layout counts as changed even when no slot was free. Its control, or nullptr.
QWidget* ADDRADDRESSFIELD(Designer& designer);

// TRUE when a rich-text block of the layout holds a merge token (exact capitals).
bool ISMERGE_(Designer& designer);

}  // namespace designers
