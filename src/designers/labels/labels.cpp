/*
 * Builds the address label designer as a mail-merge designer on the label words. It proposes a
 * print count from the form's copies a sheet, opens the label print dialog, and registers the kind
 * with its Selection row and print rule.
 */
#include "designers/labels/labels.h"

#include "designers/common/mailmerge.h"

#include "designers/common/kindregistration.h"
#include "printrun/printcommand.h"
#include "designers/labels/print/labelsprint.h"
#include "designers/labels/print/laprinter.h"
#include "gui/ask.h"
#include "layouts/preferences.h"
#include "designers/labels/laprintdlg.h"
#include "shell/helpcommands.h"

namespace designers {

LABELS::LABELS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter)
    : MailMergeDesigner(owner, openParameter, labelsWords) {
  // open() runs once the base has been built with labelsWords.
  open();
}

int LABELS::proposedCount(double nsub) const {
  // Example: nsub 0 or 31 proposes 1, and 12.5 proposes 12 because the cast truncates.
  return nsub > 0 && nsub <= kLabelsPerSheet ? int(nsub) : 1;
}

std::optional<printing::PrintRequest> LABELS::printDialog(printing::PrintOwner& owner,
                                                          print::PRINTINGDEVICE& device) {
  return askPrintDialog<designers::LAPRINTDLG>(owner, device);
}

void registerLabels() {
  // One Selection row, row 9, opened by OPENLABELS and drawn by drawLabelsPreview; the print rule
  // comes from labelsPrint.
  registerKind({.factory = factoryOf<LABELS>(),
                .rows = {{.row = 9,
                          .menuId = 27634,
                          .caption = QStringLiteral("&Address Labels"),
                          .openCommand = QStringLiteral("OPENLABELS"),
                          .recentWord = QStringLiteral("Label"),
                          .preview = QStringLiteral("ID_LBL"),
                          .previewSize = {336, 240},
                          .previewArt = drawLabelsPreview}},
                .print = labelsPrint()});
  // Runs after the kind is registered.
  addAddressFieldItem();
}

}  // namespace designers
