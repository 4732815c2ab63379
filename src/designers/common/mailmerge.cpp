#include "designers/common/mailmerge.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "designers/common/blocklayouts.h"
#include "designers/common/designer.h"
#include "designers/common/standardobjects.h"
#include "merge/mergetokens.h"
#include "richedit/richedit20.h"

namespace designers {

using layouts::Descriptor;

QString addressFieldText() {
  return QStringLiteral("<|FIRSTNAME|> <|LASTNAME|>\r\n<|COMPANY|>\r\n<|ADDRESS1|>\r\n<|ADDRESS2|>\r\n"
                        "<|CITY|>, <|STATE|>  <|ZIP|>");
}

std::unique_ptr<SlotControl> makeMergeBlock(DESIGNER& designer, const Descriptor& d, int slot) {
  return makeRichBlock(designer, d, slot);
}

void REMOVEBLANKLINES(QTextDocument& document) {
  QTextBlock line = document.begin();
  while (line.isValid()) {
    const QTextBlock next = line.next();
    if (!line.text().trimmed().isEmpty() || document.blockCount() < 2) {
      line = next;
      continue;
    }
    QTextCursor cut(&document);
    const QTextBlock before = line.previous();
    if (before.isValid()) {
      // The break before it and the line: the line after keeps its own paragraph format.
      cut.setPosition(before.position() + before.length() - 1);
      cut.setPosition(line.position() + line.length() - 1, QTextCursor::KeepAnchor);
    } else {
      cut.setPosition(line.position());
      cut.setPosition(next.position(), QTextCursor::KeepAnchor);
    }
    cut.removeSelectedText();
    // The line that moved up is looked at next.
    line = before.isValid() ? before.next() : document.begin();
  }
}

QWidget* ADDRADDRESSFIELD(DESIGNER& designer) {
  constexpr int width = 300, height = 100;
  const int nendx = designer.NENDX(), ntopy = designer.NTOPY();
  int x = 0, y = ntopy - height;
  if (designer.OADPOINT) {
    const int lift = designer.LBSBAR ? layouts::kScrollBarLift : 0;
    x = designer.OADPOINT->x() + width > nendx ? nendx - 306 : designer.OADPOINT->x();
    y = designer.OADPOINT->y() + height > ntopy - lift ? ntopy - lift - 106 : designer.OADPOINT->y();
  }
  QWidget* field = designer.ADDOBJECT(Descriptor::newAddressBlock(x, y), addressFieldText());
  designer.DOC.MARKCHANGED();
  return field;
}

bool ISMERGE_(DESIGNER& designer) {
  designer.takeTypedTexts();
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n) {
    const layouts::Slot& slot = designer.DOC.ALAYOUT[n];
    if (slot.descriptor.kindLetter() == 'R' && readBlockText(slot.text, 0, false).hasMergeToken) return true;
  }
  return false;
}

}  // namespace designers
