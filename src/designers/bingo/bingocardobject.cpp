#include "designers/bingo/bingocardobject.h"

#include "bingo/bingoset.h"
#include "canvas/contextmenu.h"
#include "designers/common/designer.h"
#include "layouts/bingotext.h"
#include "layouts/layoutdocument.h"

namespace designers {

namespace {
constexpr int CardWidth = 277, CardHeight = 332;

// Line n (0-based) of an object text: its first 100 characters, trimmed.
QString lineOf(const QString& text, int n) { return layouts::memoLine(text, n + 1).trimmed(); }

QString newCardFont() { return QStringLiteral("!  7270000Times New Roman") + QString(26, QLatin1Char(' ')); }
}  // namespace

BingoCardObject::BingoCardObject(BCONTROL* control, int canvasHeight)
    : SlotControl(control, canvasHeight), card_(control) {}

void BingoCardObject::showSlot(const layouts::Slot& slot) {
  BCONTROL* c = card();
  if (!c) return;
  c->SETFONT(slot.descriptor.font());
  if (const QString free = lineOf(slot.text, 0); free != freeSpot_) SETFREE(free);
  SETHFONT(lineOf(slot.text, 1), QStringLiteral("C"));
}

void BingoCardObject::SETFREE(const QString& name) {
  const QString n = name.trimmed();
  BCONTROL* c = card();
  // An empty name keeps the current free spot.
  if (!c || n.isEmpty()) return;
  freeSpot_ = n;
  // A picture the card refuses falls back to freespot.bmp. freeSpot_ still keeps the name asked
  // for, so showSlot does not retry it until the text changes.
  if (!c->SETFREE(n)) c->SETFREE(QStringLiteral("freespot.bmp"));
}

// The rotation argument is not used.
void BingoCardObject::SETHFONT(const QString& fontSpec, const QString&) {
  if (BCONTROL* c = card()) c->SETHFONT(layouts::FontSpec::fromText(fontSpec));
}

void BingoCardObject::takeText(const QString& text) {
  SETFREE(lineOf(text, 0));
  SETHFONT(lineOf(text, 1), QStringLiteral("C"));
}

void BingoCardObject::load(const layouts::Slot& card) {
  takeText(card.text);
  // The slot holds its text as a save stores it: the free spot and the header font, each trimmed.
  const QString stored = layouts::writeBingoText(layouts::readBingoText(card.text));
  // Written back only when that saved form differs from the loaded text.
  if (document() && stored != card.text) document()->SETTEXT(slot(), stored);
}

ObjectFactory bingoCardFactory(const bingo::BingoSet& set) {
  // The set is captured by reference and must outlive every call of the factory. Blank descriptors
  // and other kinds yield no object.
  return [&set](Designer& d, const layouts::Descriptor& desc, int slot) -> std::unique_ptr<SlotControl> {
    if (desc.isBlank() || desc.kindLetter() != BingoCardLetter) return nullptr;
    // Window ids are BingoCardIdBase plus the slot number.
    auto* control = new BCONTROL(d.canvasWidget(), BingoCardIdBase + slot, set);
    control->SETFONT(desc.font());
    d.frame().place(control, desc.x(), desc.y(), desc.w(), desc.h());
    control->setEnabled(false);
    control->hide();
    return std::make_unique<BingoCardObject>(control, d.NTOPY());
  };
}

layouts::LoadSteps bingoCardLoading() {
  layouts::LoadSteps steps;
  steps.pass = layouts::LoadPass::AfterBlocks;
  steps.objectWord = QStringLiteral("bingo card");
  steps.load = [](layouts::LayoutTarget& window, layouts::Slot& slot, int n, const layouts::TextOf& textOf) {
    slot.text = textOf(n).trimmed();
    window.buildEditor(n);
  };
  return steps;
}

SampleBoards designerSamples(const Designer& designer) {
  return [&designer](int n) -> const bingo::Board* {
    // Null when slot n holds no bingo card object or that object has no control.
    const auto* o = dynamic_cast<const BingoCardObject*>(designer.slotObject(n));
    const BCONTROL* c = o ? o->card() : nullptr;
    return c ? &c->card().ASET : nullptr;
  };
}

layouts::Descriptor newBingoCardDescriptor(int x, int y) {
  layouts::Descriptor d;
  d.setFont(layouts::FontSpec::fromText(newCardFont()));
  d.setGeometry(x, y, CardWidth, CardHeight);
  d.put(72, 9, "V0000000B");
  return d;
}

QString newBingoCardText() { return QStringLiteral("freespot.bmp\r\n") + newCardFont(); }

void registerBingoCardMenu() {
  using Entry = canvas::ContextMenu::Entry;
  canvas::ContextMenu::addMenu(
      {.className = QStringLiteral("BMENU"),
       .resource = QStringLiteral("BMenu"),
       .caption = QStringLiteral("Bingo"),
       .name = QStringLiteral("_BINGO"),
       .id = 3361,
       .entries = {Entry::item(3362, QStringLiteral("&Delete Bingo card"), QStringLiteral("DELETEOBJECT")),
                   Entry::item(3363, QStringLiteral("&Change freespot image"), QStringLiteral("FREEIMAGE")),
                   Entry::item(3364, QStringLiteral("Change &font  (numbers only)"), QStringLiteral("SETFONT")),
                   Entry::item(3365, QStringLiteral("Change &header font"), QStringLiteral("SETHEADERFONT"))}});
}

}  // namespace designers
