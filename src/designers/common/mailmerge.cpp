/*
 * Supplies what mail-merge kinds add to a designer: the text of a new address field, the maker of
 * their 'R' blocks, the canvas-menu entry and the command that inserts an address field, and the
 * test for merge tokens in a layout. The menu entry names its command by the string
 * ADDRADDRESSFIELD, so that string and the command's name must stay the same. ISMERGE_ looks
 * through the layout's slots but reads only rich-text blocks.
 */
#include "designers/common/mailmerge.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "canvas/contextmenu.h"
#include "render/blocklayouts.h"
#include "designers/common/designer.h"
#include "designers/common/standardobjects.h"
#include "merge/mergetokens.h"
#include "richedit/richedit20.h"

namespace designers {

using layouts::Descriptor;

QString addressFieldText() {
  // Lines are separated by CR LF, and the last line puts a comma after the city and two spaces
  // before the zip token.
  return QStringLiteral("<|FIRSTNAME|> <|LASTNAME|>\r\n<|COMPANY|>\r\n<|ADDRESS1|>\r\n<|ADDRESS2|>\r\n"
                        "<|CITY|>, <|STATE|>  <|ZIP|>");
}

std::unique_ptr<SlotControl> makeMergeBlock(Designer& designer, const Descriptor& d, int slot) {
  // Merge blocks are made just as every rich block is, so they edit the same way.
  return makeRichBlock(designer, d, slot);
}

void addAddressFieldItem() {
  using Entry = canvas::ContextMenu::Entry;
  canvas::ContextMenu::addEntries(QStringLiteral("DAMENU"), {{Entry::Item, kAddAddressFieldItem,
                                                              QStringLiteral("Add &address field"),
                                                              QStringLiteral("ADDRADDRESSFIELD"), {}}});
}

QWidget* ADDRADDRESSFIELD(Designer& designer) {
  // 300 x 100, kept 6 pixels clear of the right and top edges it would pass.
  const QPoint at = designer.newObjectPlace({{300, 100}, {306, 106}});
  QWidget* field = designer.ADDOBJECT(Descriptor::newAddressBlock(at.x(), at.y()), addressFieldText());
  designer.DOC.MARKCHANGED();
  return field;
}

bool ISMERGE_(Designer& designer) {
  // Slots are numbered from 1 to Count inclusive, and the first slot that holds a token ends the
  // search.
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n) {
    const layouts::Slot& slot = designer.DOC.ALAYOUT[n];
    // Only slots of kind 'R' are read, so a token in any other kind of object never makes the
    // layout a merge layout.
    if (slot.descriptor.kindLetter() == 'R' && readBlockText(slot.text, 0, false).hasMergeToken) return true;
  }
  return false;
}

}  // namespace designers
