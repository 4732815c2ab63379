#include "designers/envelopes/envelopes.h"

#include "gui/ask.h"
#include "printing/printdlg.h"

namespace designers {

DESIGNER::Words ENVELOPES::envelopeWords() {
  return {QStringLiteral("ENVELOPES"),         QStringLiteral("EN"),
          QStringLiteral("EN01"),              QStringLiteral("Envelopes"),
          QStringLiteral("Envelope"),          QStringLiteral("Select an Envelope"),
          QStringLiteral("Save this Envelope layout"), QStringLiteral("Changes to Envelopes")};
}

ENVELOPES::ENVELOPES(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter)
    : MAILMERGEDESIGNER(owner, openParameter, envelopeWords()) {
  open();
}

std::optional<printing::PRINTREQUEST> ENVELOPES::printDialog(printing::PRINTOWNER& owner,
                                                             print::PRINTINGDEVICE& device) {
  printing::ENPRINTDLG dialog(owner, &device);
  if (gui::asker().dialog(dialog) != 1 || dialog.RESULT() != 1) return std::nullopt;
  return static_cast<const printing::PRINTREQUEST&>(dialog);
}

void registerEnvelopes() {
  shell::registerDesigner(QStringLiteral("ENVELOPES"), [](shell::STANDARDSHELLWINDOW* owner, const QString& p) {
    return new ENVELOPES(owner, p);
  });
}

}  // namespace designers
