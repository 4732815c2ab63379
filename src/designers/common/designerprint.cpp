// The designer window's printing: the recording of one copy of the layout and the one
// print command every kind runs through its hooks.

#include <QScopeGuard>

#include "render/blocklayouts.h"
#include "designers/common/designer.h"
#include "printrun/designerprinter.h"
#include "printrun/printcommand.h"
#include "designers/common/printlayout.h"
#include "draw/recording.h"
#include "printrun/printowner.h"
#include "printrun/printrule.h"
#include "shell/standardshellwindow.h"

namespace designers {


std::unique_ptr<draw::Recording> Designer::METAGET(const CopyContext& copy) {
  // One unit a canvas pixel, y downward from the canvas top; the printer stretches the
  // canvas to each copy's place.
  auto recording = std::make_unique<draw::Recording>(QSize(NENDX(), NTOPY()), 96.0);
  QPainter dc(recording.get());
  if (!dc.isActive()) return nullptr;
  dc.setPen(QPen(Qt::black, 2));
  RENDER(dc, Everything, copy);
  return recording;
}

CopyRecorder Designer::copyRecorder() {
  // The run's blocks are laid out once for all its copies.
  auto layouts = std::make_shared<BlockLayouts>();
  return [this, layouts](const CopyContext& given) {
    CopyContext copy = given;
    copy.layouts = layouts.get();
    return METAGET(copy);
  };
}

const PrintRule* Designer::printRule() const {
  // The rule this kind registered for its form; another kind's rule for the same form is not its own.
  const PrintRule* rule = printRuleOf(CFORMAT);
  return rule && rule->kind.compare(designerClass(), Qt::CaseInsensitive) == 0 ? rule : nullptr;
}

std::unique_ptr<printing::NupPrinter> Designer::makePrinter(print::PageDevice& device, const PrintSetup& setup) {
  return rulePrinter(printRule(), false, device, setup, CFORMAT, copyRecorder());
}

QString Designer::printJobName() const { return ruleJobName(printRule(), words_.windowCaption.toString()); }

double Designer::paperWidth(const printing::PrintRequest& request, double sheetWidth) const {
  return rulePaperWidth(printRule(), request, sheetWidth, DOC.APRINTS);
}

double Designer::defaultLift() const { return ruleLift(printRule()); }

QVariant Designer::formatEntry(int entry) const {
  return entry >= 1 && entry <= layouts::FormatArray::Count ? DOC.APRINTS[entry] : QVariant();
}

void Designer::setFormatEntry(int entry, const QVariant& value) {
  if (entry >= 1 && entry <= layouts::FormatArray::Count) DOC.APRINTS[entry] = value;
}

void Designer::PRINTIT() {
  printing_ = true;
  const auto done = qScopeGuard([this] {
    printing_ = false;
    printRunEnded();
  });
  // The shell's one device: the printer, PDF file, orientation and paper chosen last stay chosen.
  printLayout(*this, *this, owner() ? owner()->PRINTER() : nullptr, &NLEFT);
}

}  // namespace designers
