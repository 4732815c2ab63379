/*
 * Prints the copies of a run from first_ onward. Each page takes the copies the source places on
 * one sheet: each copy is prepared by the source, recorded afresh, then played into its slot. A
 * failed prepare or recording aborts the job, and the source is still told which copies were
 * drawn.
 */
#include "printrun/designerprinter.h"
#include "printrun/plaincopies.h"

#include "utilities/question.h"

namespace designers {

// A negative first copy counts as 0, and next_ begins there.
DesignerPrinter::DesignerPrinter(print::PageDevice& device, const PrintSetup& setup, CopyRecorder recorder,
                                 SlotRule rule)
    : NupPrinter(setup.jobName, device, setup.form, setup.copies, setup.adjustment, setup.nform), rule_(rule),
      recorder_(std::move(recorder)), source_(setup.source), first_(std::max(0, setup.first)),
      sheetJob_(setup.sheetJob), next_(first_) {}

// The copy is numbered but never prepared, so it carries only CopyContext's defaults beside its
// number.
std::unique_ptr<draw::Recording> DesignerPrinter::METAGET() {
  CopyContext copy;
  copy.copy = next_;
  return recorder_ ? recorder_(copy) : nullptr;
}

std::vector<QRect> DesignerPrinter::SLOTS() {
  if (rule_ == SlotRule::Shifted) return printing::shiftedSlots(form(), adjustment(), resolution(), VERTRES());
  return NupPrinter::SLOTS();
}

bool DesignerPrinter::PRINTEREXPOSE(int page) {
  // Page 1 restarts the job at first_ with nothing played, so a reprint starts from the same copy.
  if (page == 1) {
    next_ = first_;
    played_ = 0;
  }
  const int end = first_ + copies();
  const std::vector<QRect> rects = SLOTS();
  if (rects.empty() || next_ >= end || aborted()) return false;
  // A sheet's worth is what its slots hold, unless the source places its copies itself.
  const PlainCopies plain(0);
  // Without a source, a PlainCopies gives the default placement.
  const CopySource& places = source_ ? static_cast<const CopySource&>(*source_) : plain;
  const auto placeOf = [&](int copy) { return places.place(copy, int(rects.size())); };
  // Page ends where placement moves to another sheet: with 4 slots and default placement, next_ 6
  // is sheet 1 slot 2, so copies 6 and 7 go on this page and 8 breaks the loop.
  const int sheet = placeOf(next_).sheet;
  QPainter* p = HANDLE();
  // The copies drawn on this sheet keep what they took, also when the job stops part way.
  const auto sheetDrawn = [this] {
    if (!source_ || source_->drawn()) return true;
    ABORT();
    return false;
  };
  for (; next_ < end && !aborted(); ++next_) {
    const CopyPlace at = placeOf(next_);
    if (at.sheet != sheet) break;
    CopyContext copy;
    copy.copy = next_;
    if (source_ && !source_->prepare(copy)) {
      ABORT();
      // Called even on failure, so copies already played on this sheet keep what they took.
      sheetDrawn();
      return false;
    }
    std::unique_ptr<draw::Recording> meta = recorder_ ? recorder_(copy) : nullptr;
    if (!meta) {
      ABORT();
      sheetDrawn();
      utilities::askUser(utilities::Question::Error, jobName(), QString::fromLatin1(kFailedText));
      return false;
    }
    // A slot outside the sheet's rectangles draws nothing, yet the copy still counts as played.
    if (at.slot >= 0 && size_t(at.slot) < rects.size()) meta->play(*p, QRectF(rects[size_t(at.slot)]));
    ++played_;
    // Cancel and repaints arrive between copies.
    betweenCopies();
  }
  if (!sheetDrawn()) return false;
  // A sheet job returns FALSE after its one sheet, so each sheet is a job of its own.
  return !aborted() && next_ < end && !sheetJob_;
}

}  // namespace designers
