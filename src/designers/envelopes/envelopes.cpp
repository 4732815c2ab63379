#include "designers/envelopes/envelopes.h"

#include "designers/common/mailmerge.h"

#include "designers/common/kindregistration.h"
#include "gui/ask.h"
#include "designers/envelopes/enprintdlg.h"
#include "designers/envelopes/print/envelopesprint.h"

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
  registerKind({.factory = factoryOf<ENVELOPES>(),
                .rows = {{.row = 5,
                          .menuId = 27630,
                          .caption = QStringLiteral("&Envelopes"),
                          .openCommand = QStringLiteral("OPENENVELOPES"),
                          .kindCode = QStringLiteral("EN"),
                          .formatPrefix = QStringLiteral("EN"),
                          .defaultParameter = QStringLiteral("EN010"),
                          .recentWord = QStringLiteral("Envelope"),
                          .preview = QStringLiteral("ID_ENV"),
                          .previewSize = {327, 165},
                          .previewArt = drawEnvelopesPreview}},
                .print = envelopesPrint()});
  addAddressFieldItem();
}

}  // namespace designers
