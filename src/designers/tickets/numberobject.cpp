#include "designers/tickets/numberobject.h"

#include "canvas/contextmenu.h"
#include "render/canvasframe.h"
#include "designers/tickets/tncontrol.h"
#include "designers/tickets/numberfield.h"
#include "designers/tickets/numbertext.h"
#include "designers/tickets/tickets.h"

namespace designers {

NumberObject::NumberObject(TNCONTROL* control, int canvasHeight, const TICKETS& owner)
    : SlotControl(control, canvasHeight), owner_(owner), field_(control) {}

void NumberObject::showSlot(const layouts::Slot& slot) {
  if (field_) style(*field_, slot.descriptor);
}

void NumberObject::style(TNCONTROL& c, const layouts::Descriptor& d) {
  const char r = d.at(73);
  c.SETFONT(d.font(), r == 'R' || r == 'L' ? QString(QLatin1Char(r)) : QStringLiteral("C"));
  const char a = d.at(72);
  c.CALIGN = a == 'R' || a == 'L' ? QString(QLatin1Char(a)) : QStringLiteral("C");
  c.LRAND = d.randomOrder();
  c.LROMAN = d.roman();
  c.update();
}

std::unique_ptr<SlotControl> NumberObject::make(TICKETS& owner, const layouts::Descriptor& d, int slot) {
  if (d.isBlank()) return nullptr;
  auto* c = new TNCONTROL(owner.canvasWidget(), 5000 + slot);
  owner.frame().place(c, d.x(), d.y(), d.w(), d.h());
  style(*c, d);
  c->setBorder(true);
  c->setToolTip(QStringLiteral("Ticket number"));
  c->setEnabled(false);
  c->hide();
  return std::make_unique<NumberObject>(c, owner.NTOPY(), owner);
}

void NumberObject::prepareMenu(canvas::ContextMenu& menu, const layouts::Descriptor&) const {
  if (menu.className() != QLatin1String("NMENU")) return;
  const bool pages = owner_.CFORMAT.trimmed() == QLatin1String("T001");
  if (pages) {
    menu.ENABLEITEM(24525);
    menu.DISABLEITEM(24524);
  } else {
    menu.DISABLEITEM(24525);
    menu.ENABLEITEM(24524);
  }
}

namespace {
void drawNumber(QPainter& dc, const layouts::Slot& slot, const QRect& box, int canvasHeight, const CopyContext& copy,
                const std::function<QString(int)>& textOf) {
  const layouts::Descriptor& d = slot.descriptor;
  const tickets::NumberStyle style{d.roman(), d.randomOrder()};
  const QRect field = canvas::CanvasFrame(canvasHeight).toCanvas(box);
  if (copy.onScreen()) {
    tickets::drawNumberText(dc, d, field, canvasHeight, tickets::previewSample(style), tickets::NumberTarget::Preview);
    return;
  }
  // A copy without a number (one that only fills up a sheet) prints none.
  bool ok = false;
  const int n = copy.number.toInt(&ok);
  if (!ok || !textOf) return;
  tickets::drawNumberText(dc, d, field, canvasHeight, textOf(n), tickets::NumberTarget::Print);
}
}  // namespace

void drawNumberSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, int canvasHeight,
                    const CopyContext& copy, const tickets::NumberRun& run) {
  const tickets::NumberStyle style{slot.descriptor.roman(), slot.descriptor.randomOrder()};
  drawNumber(dc, slot, box, canvasHeight, copy, [&](int n) { return tickets::numberText(n, style, run); });
}

void drawNumberSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, int canvasHeight,
                    const CopyContext& copy) {
  std::function<QString(int)> textOf;
  if (copy.numbering) textOf = [&](int n) { return copy.numbering->numberText(n, slot.descriptor); };
  drawNumber(dc, slot, box, canvasHeight, copy, textOf);
}

DrawMaker numberFieldDraw() {
  return [](const LayoutDrawing& layout) -> ObjectDraw {
    return [height = layout.canvasHeight](QPainter& dc, const layouts::Slot& slot, const QRect& box,
                                          const CopyContext& copy) { drawNumberSlot(dc, slot, box, height, copy); };
  };
}

}  // namespace designers
