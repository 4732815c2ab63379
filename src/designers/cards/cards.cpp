/*
 * Implements the business card designer window with the card words. The caption always includes
 * the form's description. Printing asks BCPRINTDLG. A new frame picture is placed where a new text
 * field would go. The window answers one command of its own, REDRAWTEXT_, and registers the kind
 * on Selection row 7 with cardsPrint() as its printing.
 */
#include "designers/cards/cards.h"

#include "designers/common/kindregistration.h"
#include "designers/common/textfields.h"
#include "gui/ask.h"
#include "imaging/acontrol.h"
#include "designers/cards/bcprintdlg.h"
#include "designers/cards/print/cardsprint.h"
#include "layouts/layoutslots.h"

namespace designers {

CARDS::CARDS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter)
    : Designer(owner, openParameter, cardsWords) {
  open();
}

// Every form shows its description.
std::optional<QString> CARDS::layoutCaption(bool) const { return Designer::layoutCaption(true); }

std::optional<printing::PrintRequest> CARDS::printDialog(printing::PrintOwner& owner, print::PRINTINGDEVICE& device) {
  return askPrintDialog<designers::BCPRINTDLG>(owner, device);
}

// Its frame picture stands where a new turned text field would.
QPoint CARDS::newFramePicturePlace() const { return newFieldPlace(); }

void CARDS::REDRAWTEXT_() {
  // Slots 1 to Count are visited; empty slots are skipped, and ACONTROL pictures are not
  // repainted.
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (QWidget* c = slotControl(n); c && !qobject_cast<imaging::ACONTROL*>(c)) c->update();
}

namespace {
const gui::CommandTable<CARDS>& commands() {
  // The table is built on first use; answers and perform check it before Designer.
  static const gui::CommandTable<CARDS> t{{"REDRAWTEXT_", &CARDS::REDRAWTEXT_}};
  return t;
}
}  // namespace

bool CARDS::answers(const QString& name) const { return commands().has(name) || Designer::answers(name); }

bool CARDS::perform(const QString& name) { return commands().call(*this, name) || Designer::perform(name); }

void registerCards() {
  // The kind sits on Selection row 7, with its preview drawn by drawCardsPreview.
  registerKind({.factory = factoryOf<CARDS>(),
                .rows = {{.row = 7,
                          .menuId = 27632,
                          .caption = QStringLiteral("B&usiness Cards"),
                          .openCommand = QStringLiteral("OPENCARDS"),
                          .recentWord = QStringLiteral("Card"),
                          .preview = QStringLiteral("ID_BCD"),
                          .previewSize = {324, 231},
                          .previewArt = drawCardsPreview}},
                .print = cardsPrint()});
}

}  // namespace designers
