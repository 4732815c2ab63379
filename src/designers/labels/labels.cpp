#include "designers/labels/labels.h"

#include "designers/common/mailmerge.h"

#include "designers/common/kindregistration.h"
#include "printrun/printcommand.h"
#include "printrun/printrule.h"
#include "designers/labels/laprinter.h"
#include "designers/labels/lmprinter.h"
#include "gui/ask.h"
#include "layouts/preferences.h"
#include "designers/labels/laprintdlg.h"
#include "shell/helpcommands.h"

namespace designers {

Designer::Words LABELS::labelWords() {
  return {QStringLiteral("LABELS"),         QStringLiteral("LA"),
          QStringLiteral("LA01"),           QStringLiteral("Address Labels"),
          QStringLiteral("Address Labels"), QStringLiteral("Select an Address Label"),
          QStringLiteral("Save this Address Label layout"), QStringLiteral("Changes to Address Labels")};
}

LABELS::LABELS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter)
    : MailMergeDesigner(owner, openParameter, labelWords()) {
  open();
}

int LABELS::proposedCount(double nsub) const {
  return nsub > 0 && nsub <= kLabelsPerSheet ? int(nsub) : 1;
}

std::optional<printing::PrintRequest> LABELS::printDialog(printing::PrintOwner& owner,
                                                          print::PRINTINGDEVICE& device) {
  return askPrintDialog<designers::LAPRINTDLG>(owner, device);
}

namespace {
std::unique_ptr<printing::NupPrinter> labelPrinter(print::PageDevice& device, const PrintSetup& setup,
                                                   const QString&, CopyRecorder recorder) {
  if (setup.copies < 1) return nullptr;
  return std::make_unique<LAPRINTER>(device, setup, std::move(recorder));
}

std::unique_ptr<printing::NupPrinter> labelMergePrinter(print::PageDevice& device, const PrintSetup& setup,
                                                        const QString&, CopyRecorder recorder) {
  return std::make_unique<LMPRINTER>(device, setup, std::move(recorder));
}
}  // namespace

void registerLabels() {
  registerKind({.shell = {.designerClass = QStringLiteral("LABELS"),
                          .factory = factoryOf<LABELS>(),
                          .rows = {{.row = 9,
                                    .menuId = 27634,
                                    .caption = QStringLiteral("&Address Labels"),
                                    .openCommand = QStringLiteral("OPENLABELS"),
                                    .kindCode = QStringLiteral("LA"),
                                    .formatPrefix = QStringLiteral("LA"),
                                    .defaultParameter = QStringLiteral("LA010"),
                                    .recentWord = QStringLiteral("Label"),
                                    .preview = QStringLiteral("ID_LBL"),
                                    .previewSize = {336, 240},
                                    .previewArt = drawLabelsPreview}}},
                .printForms = {QStringLiteral("LA")},
                .print = {.jobName = QStringLiteral("Labels"),
                          .printer = labelPrinter,
                          .mergePrinter = labelMergePrinter,
                          .defaultLift = LABELS::kDefaultLift}});
  registerMergeDraws(QStringLiteral("LABELS"));
  addAddressFieldItem();
}

}  // namespace designers
