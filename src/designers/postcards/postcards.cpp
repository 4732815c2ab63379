/*
 * Builds the postcard designer as a mail-merge designer whose text blocks offer merge fields. It
 * paints the guide, which is an edge band and, on PO02 forms, a dashed line across the canvas's
 * middle. It also opens the postcard print dialog and registers the kind with its Selection row
 * and print rule.
 */
#include "designers/postcards/postcards.h"

#include <QPainter>

#include "addressbook/selectins.h"
#include "designers/common/edgeband.h"
#include "designers/common/mailmerge.h"
#include "designers/common/kindregistration.h"
#include "canvas/multirich.h"
#include "gui/ask.h"
#include "designers/postcards/poprintdlg.h"
#include "designers/postcards/print/postcardsprint.h"

namespace designers {

POSTCARDS::POSTCARDS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter)
    : MailMergeDesigner(owner, openParameter, postcardsWords) {
  // Its text blocks (owned by the canvas) offer "Insert merge field"; set before open() makes them.
  canvasWidget()->setProperty(canvas::MULTIRICH::OffersMergeFields, true);
  open();
}

// Loading, saving and rebuilding all name the form's description.
std::optional<QString> POSTCARDS::layoutCaption(bool) const { return Designer::layoutCaption(true); }

void POSTCARDS::paintGuide(QPainter& dc) {
  // The band starts at NENDX and NTOPY; its width comes from NENDX and the form's copy width.
  paintEdgeBand(dc, NENDX(), NTOPY(), int(edgeBandWidth(NENDX(), DOC.APRINTS[layouts::FormatArray::SUBW])));
  // Forms other than PO02 get the band alone.
  if (!CFORMAT.startsWith(QLatin1String("PO02"))) return;
  // Half the height of the canvas as it stands, measured up from its bottom.
  const QRect area = canvasWidget()->rect();
  // Example: a canvas 600 pixels tall gives y 300, which frame().toWidget then maps to a widget
  // row.
  const int y = area.height() / 2;
  const int row = frame().toWidget(QPoint(0, y)).y();
  // Saving and restoring keep the dashed pen and the render hint from reaching later painting.
  dc.save();
  // With antialiasing off, the 1-pixel dashed line stays on a single pixel row.
  dc.setRenderHint(QPainter::Antialiasing, false);
  dc.setPen(QPen(Qt::black, 1, Qt::DashLine));
  dc.drawLine(area.left(), row, area.right(), row);
  dc.restore();
}

// Hands back the mail-merge designer's canvas menu unchanged.
QList<int> POSTCARDS::canvasMenuItems() const { return MailMergeDesigner::canvasMenuItems(); }


std::optional<printing::PrintRequest> POSTCARDS::printDialog(printing::PrintOwner& owner,
                                                             print::PRINTINGDEVICE& device) {
  return askPrintDialog<designers::POPRINTDLG>(owner, device);
}

void registerPostcards() {
  // One Selection row, row 6, opened by OPENPOSTCARDS and drawn by drawPostcardsPreview; the print
  // rule comes from postcardsPrint.
  registerKind({.factory = factoryOf<POSTCARDS>(),
                .rows = {{.row = 6,
                          .menuId = 27631,
                          .caption = QStringLiteral("P&ost Cards"),
                          .openCommand = QStringLiteral("OPENPOSTCARDS"),
                          .recentWord = QStringLiteral("Post Card"),
                          .preview = QStringLiteral("ID_PCD"),
                          .previewSize = {557, 261},
                          .previewArt = drawPostcardsPreview}},
                .print = postcardsPrint()});
  // Runs after the kind is registered.
  addAddressFieldItem();
}

}  // namespace designers
