/*
 * The door-hanger designer: one-up and two-up forms are told apart by the start of the format
 * code, one-hanger forms name their form in the caption, and a guide is painted over the canvas
 * with border, hanger hole, slit and a dashed cross line. It also supplies the hanger print dialog
 * and registers the kind with the shell.
 */
#include "designers/hangers/hangers.h"

#include <QPainter>
#include <cmath>

#include "designers/common/kindregistration.h"
#include "designers/hangers/print/hangersprint.h"
#include "gui/ask.h"
#include "designers/hangers/haprintdlg.h"

namespace designers {

namespace {

using layouts::FormatArray;

const QColor kGuide(242, 242, 242);

// Halves upward, as the guides are measured.
int rounded(double v) { return int(std::floor(v + 0.5)); }

// Spaces around the code are ignored, and "HA01x" matches "HA01".
bool formIs(const QString& format, const char* id) { return format.trimmed().startsWith(QLatin1String(id)); }

}  // namespace

HANGERS::HANGERS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter)
    : Designer(owner, openParameter, hangersWords) {
  open();
}

bool HANGERS::isTwoUpDesign() const { return formIs(CFORMAT, "HA02") || formIs(CFORMAT, "HA04"); }

// Only the one-hanger forms name their form; the others keep the opening caption.
std::optional<QString> HANGERS::layoutCaption(bool) const {
  if (!formIs(CFORMAT, "HA01") && !formIs(CFORMAT, "HA03")) return std::nullopt;
  return QStringLiteral("Door Hanger, ") + DOC.APRINTS[FormatArray::FODE].toString().trimmed() +
         QStringLiteral("  -  ") + DOC.CLAYOUT.trimmed();
}

void HANGERS::paintGuide(QPainter& dc) {
  const double subw = copyWidth();
  // Without a copy width there is nothing to measure against, and the divisions below would divide
  // by zero.
  if (subw == 0) return;
  const int W = NENDX(), H = NTOPY();
  // P is the canvas width over the copy width; with W 800 and a copy width of 100, P is 8.
  const int P = rounded(W / subw);
  // A quotient of 9.6 gives P 10 but Q 2, since 9.6 / 4 is rounded rather than 10 / 4.
  const int Q = rounded(W / subw / 4);  // from the quotient, not from P
  // Lines at h, half the pen width, keep the whole border stroke on the canvas.
  const int h = Q / 2;
  // All hole sizes are multiples of P; with P 8 the hole is 10 across, its radius 5, and its top
  // 15 above the bottom.
  const int hole = int(1.25 * P), holeRadius = int(0.625 * P), holeBottom = H - int(1.875 * P);
  const int slitTop = H - int(1.25 * P);
  auto at = [this](int x, int y) { return frame().toWidget(QPoint(x, y)); };
  auto line = [&](int x1, int y1, int x2, int y2) { dc.drawLine(at(x1, y1), at(x2, y2)); };
  auto disc = [&](int left) { dc.drawEllipse(frame().toWidget(left, holeBottom, hole, hole)); };

  dc.save();
  dc.setBrush(Qt::NoBrush);
  // Flat caps stop the thick border lines from running past the canvas ends.
  dc.setPen(QPen(kGuide, Q, Qt::SolidLine, Qt::FlatCap));
  line(W - h, 0, W - h, H);
  line(0, H - h, W, H - h);
  line(0, h, W, h);
  line(h, 0, h, H);

  const QPen holePen(kGuide, 1), slitPen(kGuide, 2);
  if (isTwoUpDesign()) {
    const int quarter = W / 4;
    // With W 803 the quarter is 200 and the right centre 600, not the 602 that 3 * W / 4 would
    // give.
    const int rightCentre = 3 * quarter;  // the quarter first, then tripled
    dc.setPen(holePen);
    dc.setBrush(kGuide);
    disc(quarter - holeRadius);
    dc.setBrush(Qt::NoBrush);
    dc.setPen(slitPen);
    // Each slit runs from the hole's outer side to the canvas edge at the hole's top.
    line(quarter - holeRadius, slitTop, 0, holeBottom);
    dc.setPen(holePen);
    dc.setBrush(kGuide);
    disc(rightCentre - holeRadius);
    dc.setBrush(Qt::NoBrush);
    dc.setPen(slitPen);
    line(rightCentre + holeRadius, slitTop, W, holeBottom);
    // The dashed middle line splits the two hangers.
    dc.setPen(QPen(Qt::black, 1, Qt::DashLine));
    line(W / 2, H, W / 2, 0);
  } else {
    dc.setPen(holePen);
    dc.setBrush(kGuide);
    disc(W / 2 - holeRadius);
    dc.setBrush(Qt::NoBrush);
    dc.setPen(slitPen);
    line(W / 2 - holeRadius, slitTop, 0, holeBottom);
  }
  // HA01 and HA02 put the cross line at 2.5 P, other forms at 2.25 P.
  const int cross = formIs(CFORMAT, "HA01") || formIs(CFORMAT, "HA02") ? int(2.5 * P) : int(2.25 * P);
  dc.setPen(QPen(Qt::black, 1, Qt::DashLine));
  line(0, cross, W, cross);
  // Restores the painter's pen and brush for whatever paints after the guide.
  dc.restore();
}

std::optional<printing::PrintRequest> HANGERS::printDialog(printing::PrintOwner& owner,
                                                           print::PRINTINGDEVICE& device) {
  return askPrintDialog<HAPRINTDLG>(owner, device);
}

void registerHangers() {
  registerKind({.factory = factoryOf<HANGERS>(),
                .rows = {{.row = 8,
                          .menuId = 27633,
                          .caption = QStringLiteral("&Door Hangers"),
                          .openCommand = QStringLiteral("OPENHANGERS"),
                          // The item opens the first form; a form of another kind, the two-up one.
                          .defaultParameter = QStringLiteral("HA010"),
                          .recentWord = QStringLiteral("Hanger"),
                          .preview = QStringLiteral("ID_DHG"),
                          .previewSize = {223, 240},
                          .previewArt = drawHangersPreview}},
                .print = hangersPrint()});
}

}  // namespace designers
