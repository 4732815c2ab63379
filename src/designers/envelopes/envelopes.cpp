/*
 * Builds the envelope designer on the mail-merge designer with the envelope words and gives it the
 * envelope print dialog. Registration puts the kind's Selection row, preview art and print rule
 * before the shell, then adds the address-field item.
 */
#include "designers/envelopes/envelopes.h"

#include "designers/common/mailmerge.h"

#include "designers/common/kindregistration.h"
#include "gui/ask.h"
#include "designers/envelopes/enprintdlg.h"
#include "designers/envelopes/print/envelopesprint.h"

namespace designers {

ENVELOPES::ENVELOPES(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter)
    : MailMergeDesigner(owner, openParameter, envelopesWords) {
  // Opens the layout once the base is built with the envelope's words.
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
                          .recentWord = QStringLiteral("Envelope"),
                          .preview = QStringLiteral("ID_ENV"),
                          .previewSize = {327, 165},
                          .previewArt = drawEnvelopesPreview}},
                .print = envelopesPrint()});
  // Runs after the kind itself is registered.
  addAddressFieldItem();
}

}  // namespace designers
