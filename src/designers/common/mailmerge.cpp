#include "designers/common/mailmerge.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "designers/common/designer.h"
#include "designers/common/standardobjects.h"
#include "merge/mergetokens.h"
#include "richedit/richedit20.h"

namespace designers {

namespace {

using layouts::Descriptor;

bool isAddressField(const Descriptor& d) { return d.at(72) == 'M'; }

// A block drawn from a copy of its text, so that painting or printing never edits what
// the user typed.
class MergeBlockObject : public RichBlockObject {
 public:
  using RichBlockObject::RichBlockObject;
  void render(QPainter& dc, const Descriptor& d, const CopyContext& copy) const override {
    auto* r = block();
    if (!r) return;
    // A copy with an address replaces the tokens in a copy of the text, used only for
    // this drawing: the canvas keeps its tokens and the layout stays as it was.
    const merge::MERGEREC address =
        copy.record ? merge::MERGEREC::fromFields([&](const QString& n) { return copy.record->value(n); })
                    : merge::MERGEREC();
    const bool merged = !address.isEmpty() && merge::ISMERGEFIELD(r);
    // Unlike other kinds, an empty block is drawn too: its background shows.
    if (!merged && !isAddressField(d)) {
      drawDocument(dc, *r->document());
      return;
    }
    const std::unique_ptr<QTextDocument> shown(r->document()->clone());
    if (merged) merge::MERGEDOCUMENT(*shown, address);
    if (isAddressField(d)) REMOVEBLANKLINES(*shown);
    // The copy is this drawing's own: laid out where it stands, not copied again.
    drawScratch(dc, *shown);
  }
};

}  // namespace

QString addressFieldText() {
  return QStringLiteral("<|FIRSTNAME|> <|LASTNAME|>\r\n<|COMPANY|>\r\n<|ADDRESS1|>\r\n<|ADDRESS2|>\r\n"
                        "<|CITY|>, <|STATE|>  <|ZIP|>");
}

std::unique_ptr<SlotControl> makeMergeBlock(DESIGNER& designer, const Descriptor& d, int slot) {
  richedit::RICHEDIT20* r = placeRichBlock(designer, d, slot);
  if (!r) return nullptr;
  return std::make_unique<MergeBlockObject>(r, designer.NTOPY());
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
  designer.DOC.LCHANGE = true;
  return field;
}

bool ISMERGE_(const DESIGNER& designer) {
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (merge::ISMERGEFIELD(designer.slotControl(n))) return true;
  return false;
}

}  // namespace designers
