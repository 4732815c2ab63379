#include "designers/envelopes/envelopes.h"

#include "designers/common/mailmerge.h"

#include "printrun/printrule.h"
#include "gui/ask.h"
#include "designers/envelopes/enprintdlg.h"

namespace designers {

Designer::Words ENVELOPES::envelopeWords() {
  return {QStringLiteral("ENVELOPES"),         QStringLiteral("EN"),
          QStringLiteral("EN01"),              QStringLiteral("Envelopes"),
          QStringLiteral("Envelope"),          QStringLiteral("Select an Envelope"),
          QStringLiteral("Save this Envelope layout"), QStringLiteral("Changes to Envelopes")};
}

ENVELOPES::ENVELOPES(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter)
    : MailMergeDesigner(owner, openParameter, envelopeWords()) {
  open();
}

std::optional<printing::PrintRequest> ENVELOPES::printDialog(printing::PrintOwner& owner,
                                                             print::PRINTINGDEVICE& device) {
  return askPrintDialog<designers::ENPRINTDLG>(owner, device);
}

void registerEnvelopes() {
  registerPrintRule({QStringLiteral("EN")}, {.kind = QStringLiteral("ENVELOPES"),
                                             .jobName = ENVELOPES::envelopeWords().windowCaption,
                                             .printer = insetPrinter,
                                             .mergePrinter = mergedPrinter});
  registerMergeDraws(QStringLiteral("ENVELOPES"));
  registerKind<ENVELOPES>(QStringLiteral("ENVELOPES"));
  addAddressFieldItem();
}

}  // namespace designers
