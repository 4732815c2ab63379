#include "designers/cards/cards.h"

#include "designers/cards/bcprinter.h"
#include "designers/common/printrule.h"
#include "designers/common/textfields.h"
#include "gui/ask.h"
#include "imaging/acontrol.h"
#include "layouts/slots.h"
#include "printing/printdlg.h"

namespace designers {

Designer::Words CARDS::cardWords() {
  return {QStringLiteral("CARDS"),         QStringLiteral("BC"),
          QStringLiteral("BC01"),          QStringLiteral("Business Card"),
          QStringLiteral("Business Card"), QStringLiteral("Select a Business Card"),
          QStringLiteral("Save this Business Card layout"), QStringLiteral("Changes to Business Cards")};
}

CARDS::CARDS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter)
    : Designer(owner, openParameter, cardWords()) {
  open();
}

// Every form shows its description.
std::optional<QString> CARDS::layoutCaption(bool) const { return Designer::layoutCaption(true); }

std::optional<printing::PrintRequest> CARDS::printDialog(printing::PrintOwner& owner, print::PRINTINGDEVICE& device) {
  return askPrintDialog<printing::BCPRINTDLG>(owner, device);
}

namespace {
std::unique_ptr<printing::NupPrinter> cardPrinter(print::PRINTINGDEVICE& device, const PrintSetup& setup,
                                                  const QString&, CopyRecorder recorder) {
  return std::make_unique<BCPRINTER>(device, setup, std::move(recorder));
}
}  // namespace

std::unique_ptr<printing::NupPrinter> CARDS::makePrinter(print::PRINTINGDEVICE& device, const PrintSetup& setup) {
  return cardPrinter(device, setup, CFORMAT, copyRecorder());
}

// Its frame picture stands where a new turned text field would.
QPoint CARDS::newFramePicturePlace() const { return newFieldPlace(); }

void CARDS::REDRAWTEXT_() {
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (QWidget* c = slotControl(n); c && !qobject_cast<imaging::ACONTROL*>(c)) c->update();
}

bool CARDS::answers(const QString& name) const {
  static const QStringList own = {"REDRAWTEXT_"};
  return own.contains(name.toUpper()) || Designer::answers(name);
}

bool CARDS::perform(const QString& name) {
  const QString n = name.toUpper();
  if (n == QLatin1String("REDRAWTEXT_")) REDRAWTEXT_();
  else return Designer::perform(name);
  return true;
}

void registerCards() {
  registerPrintRule({QStringLiteral("BC")}, {QStringLiteral("CARDS"), QStringLiteral("Cards"), cardPrinter});
  registerKind<CARDS>(QStringLiteral("CARDS"));
}

}  // namespace designers
