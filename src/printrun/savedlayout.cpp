#include "printrun/savedlayout.h"

#include <QPainter>
#include <QTextDocument>

#include "render/blocklayouts.h"
#include "printrun/printrule.h"
#include "draw/recording.h"
#include "layouts/formats.h"
#include "printrun/pagedevice.h"

namespace designers {

namespace {
// TRUE when a text field of `layout` holds a merge token.
bool holdsMergeTokens(const layouts::LayoutSlots& layout) {
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (!layout[n].isFree() && layout[n].descriptor.kindLetter() == 'R' &&
        readBlockText(layout[n].text, 0, false).hasMergeToken)
      return true;
  return false;
}
}  // namespace

SavedLayout::SavedLayout() = default;

SavedLayout::~SavedLayout() {
  if (table_) table_->CLOSE();
}

bool SavedLayout::load(const QString& formatId, const QString& name) {
  rule_ = printRuleOf(formatId);
  if (!rule_) return false;
  formatId_ = formatId;
  const std::optional<QSize> canvas = layouts::CANVASSIZE(formatId.trimmed());
  if (!canvas || canvas->isEmpty()) return false;
  canvas_ = *canvas;
  table_ = std::make_unique<layouts::LAYOUTS>();
  found_ = false;
  if (layouts::LOADFORM(*this, formatId, name).isEmpty() || !found_) return false;
  drawing_ = {};
  drawing_.layoutSlots = &document_.ALAYOUT;
  drawing_.canvasHeight = canvas_.height();
  if (rule_->layoutState) state_ = rule_->layoutState(document_.XTRA.value_or(QString()), drawing_);
  draws_ = objectDraws(rule_->kind, drawing_);
  return true;
}

// The loader says whether the record could be locked only once it has found it; the record's
// extra text (a bingo layout's set) is read there.
void SavedLayout::LVIEWONLY(bool) {
  found_ = true;
  document_.XTRA = table_->XTRA().trimmed();
}

CopyRecorder SavedLayout::recorder() {
  // The run's blocks are laid out once for all its copies.
  auto blocks = std::make_shared<BlockLayouts>();
  return [this, blocks](const CopyContext& given) -> std::unique_ptr<draw::Recording> {
    CopyContext copy = given;
    copy.layouts = blocks.get();
    // One unit a canvas pixel, y downward from the canvas top, as the designer records.
    auto recording = std::make_unique<draw::Recording>(canvas_, 96.0);
    QPainter dc(recording.get());
    if (!dc.isActive()) return nullptr;
    dc.setPen(QPen(Qt::black, 2));
    // Only the objects the kind holds are drawn, as its canvas holds only those.
    renderLayout(dc, document_.ALAYOUT, draws_, canvas_.height(), copy,
                 [this](int n) { return draws_.contains(document_.ALAYOUT[n].descriptor.kindLetter()); }, {});
    return recording;
  };
}

QVariant SavedLayout::formatEntry(int entry) const {
  return entry >= 1 && entry <= layouts::FormatArray::Count ? document_.APRINTS[entry] : QVariant();
}

void SavedLayout::setFormatEntry(int entry, const QVariant& value) {
  if (entry >= 1 && entry <= layouts::FormatArray::Count) document_.APRINTS[entry] = value;
}

std::unique_ptr<printing::NupPrinter> SavedLayout::makePrinter(print::PageDevice& device,
                                                               const PrintSetup& setup) {
  if (!rule_) return nullptr;
  return rulePrinter(rule_, merged_, device, setup, formatId_, recorder());
}

QString SavedLayout::printJobName() const { return ruleJobName(rule_, QString()); }

double SavedLayout::paperWidth(const printing::PrintRequest& request, double sheetWidth) const {
  return rulePaperWidth(rule_, request, sheetWidth, document_.APRINTS);
}

double SavedLayout::defaultLift() const { return ruleLift(rule_); }

bool SavedLayout::print(CopySource& source, print::PageDevice& device, const printing::PrintRequest& request,
                        int* left) {
  if (left) *left = std::max(0, source.count());
  if (!rule_ || !found_) return false;
  merged_ = source.merges();
  if (merged_ && !rule_->mergePrinter) return false;
  // A layout with merge tokens never prints unmerged, as its print command says.
  if (!merged_ && rule_->mergePrinter && holdsMergeTokens(document_.ALAYOUT)) return false;

  const RunPaper paper(*this, device);
  PaperFeed feed = paper.feed();
  if (merged_) device.COPIES(1);
  // Merged copies are set by the sheet and shifted by at most one inch.
  if (!merged_) feed.FWID = paperWidth(request, feed.FWID);
  PrintSetup setup =
      runSetup(*this, *this, device, feed, {request.NSADJ, request.NHADJ, request.NVADJ}, merged_ ? 32 : 64);
  NCARDS = source.count();
  setup.copies = NCARDS;
  if (!merged_) setup.nform = request.NFORM;
  return printRun(
      *this, *this, device, setup, feed, source, [&](const PrintSetup& job) { return makePrinter(device, job); },
      left);
}

}  // namespace designers
