#include "designers/cards/cards.h"

#include "designers/cards/bcprinter.h"
#include "designers/common/textfields.h"
#include "gui/ask.h"
#include "imaging/acontrol.h"
#include "layouts/slots.h"
#include "printing/printdlg.h"
#include "shell/helpcommands.h"

namespace designers {

namespace {
QString number5(int v) { return QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0')); }
}  // namespace

DESIGNER::Words CARDS::cardWords() {
  return {QStringLiteral("CARDS"),         QStringLiteral("BC"),
          QStringLiteral("BC01"),          QStringLiteral("Business Card"),
          QStringLiteral("Business Card"), QStringLiteral("Select a Business Card"),
          QStringLiteral("Save this Business Card layout"), QStringLiteral("Changes to Business Cards")};
}

CARDS::CARDS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter)
    : DESIGNER(owner, openParameter, cardWords()) {
  open();
}

// Every form shows its description.
std::optional<QString> CARDS::layoutCaption(bool) const { return DESIGNER::layoutCaption(true); }

// Nothing to paint on before a form with a card width is loaded.
bool CARDS::canvasPaintable() const {
  bool number = false;
  const double width = DOC.APRINTS[layouts::FormatArray::SUBW].toDouble(&number);
  return number && width != 0;
}

std::optional<printing::PRINTREQUEST> CARDS::printDialog(printing::PRINTOWNER& owner, print::PRINTINGDEVICE& device) {
  printing::BCPRINTDLG dialog(owner, &device);
  if (gui::asker().dialog(dialog) != 1 || dialog.RESULT() != 1) return std::nullopt;
  return static_cast<const printing::PRINTREQUEST&>(dialog);
}

std::unique_ptr<printing::NUPPRINTER> CARDS::makePrinter(print::PRINTINGDEVICE& device, const PrintSetup& setup) {
  return std::make_unique<BCPRINTER>(device, setup, copyRecorder());
}

void CARDS::QUICKHELP() { shell::openManualAt(QStringLiteral("Designing business cards"), modeHeading(NMODE)); }

bool CARDS::ADDTIMAGE() {
  const QPoint at = fieldPlace(*this);
  const QByteArray d = QByteArray(51, ' ') + number5(at.x()).toLatin1() + number5(at.y()).toLatin1() +
                       "0005000050" + "OST" + QByteArray(5, ' ') + "I";
  // Files dropped on it reach it through the canvas, as for every picture.
  return ADDOBJECT(layouts::Descriptor(d)) != nullptr;
}

void CARDS::REDRAWTEXT_() {
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (QWidget* c = slotControl(n); c && !qobject_cast<imaging::ACONTROL*>(c)) c->update();
}

bool CARDS::answers(const QString& name) const {
  static const QStringList own = {"QUICKHELP", "ADDTIMAGE", "REDRAWTEXT_"};
  return own.contains(name.toUpper()) || DESIGNER::answers(name);
}

bool CARDS::perform(const QString& name) {
  const QString n = name.toUpper();
  if (n == QLatin1String("QUICKHELP")) QUICKHELP();
  else if (n == QLatin1String("ADDTIMAGE")) ADDTIMAGE();
  else if (n == QLatin1String("REDRAWTEXT_")) REDRAWTEXT_();
  else return DESIGNER::perform(name);
  return true;
}

void registerCards() {
  shell::registerDesigner(QStringLiteral("CARDS"), [](shell::STANDARDSHELLWINDOW* owner, const QString& p) {
    return new CARDS(owner, p);
  });
}

}  // namespace designers
