#pragma once
// NupPrinter: the printer that plays a design's recording into every N-up slot of every
// sheet.
//
// A designer's printer derives from it and gives METAGET, a fresh recording of one copy
// of its layout; it may also give its own placement (SLOTS). The job prints the number of
// copies asked for, a sheet's worth of slots a page, the last page holding the rest; it
// lets waiting events through after every copy, so that Cancel in the printing-in-progress
// dialog stops the run after the copy in hand.

#include <QRect>
#include <memory>
#include <vector>

#include "draw/picturerun.h"
#include "draw/recording.h"
#include "printrun/printer.h"
#include "printrun/placement.h"

namespace printing {

class NupPrinter : public print::PRINTER {
 public:
  // `copies` copies of the design on `form`, moved and scaled by `adjustment`; `nform` is
  // the side choice of the print request (below 2 counts as 1).
  NupPrinter(const QString& jobName, print::PageDevice& device, const SlotForm& form, int copies,
             const PrintAdjustment& adjustment, int nform = 1);

  const SlotForm& form() const { return form_; }
  const PrintAdjustment& adjustment() const { return adjustment_; }
  int NFORM() const { return nform_; }
  int copies() const { return copies_; }
  int perSheet() const { return copiesPerSheet(form_.NSUB); }
  int sheets() const { return sheetsFor(copies_, perSheet()); }
  // Copies played so far in this job.
  virtual int copiesPrinted() const { return printed_; }
  // The copies of a sheet (1-based) that lie wholly outside the device's paper (`wholly`),
  // or that lie partly on it and reach past one of its edges.
  std::vector<int> copiesOffPaper(bool wholly);
  // TRUE when no copy of a sheet has room to be drawn in (no width or no height).
  bool noRoom();

 protected:
  // A fresh recording of one copy; none leaves the slot empty.
  virtual std::unique_ptr<draw::Recording> METAGET() = 0;
  // The slot rectangles of a sheet on HANDLE(), in device pixels: the inset rule.
  virtual std::vector<QRect> SLOTS();
  bool PRINTEREXPOSE(int page) override;

 private:
  SlotForm form_;
  int copies_;
  PrintAdjustment adjustment_;
  int nform_;
  int printed_ = 0;
  // Every copy of the run draws the same pictures: each is read and converted once.
  draw::PictureRun pictures_;
};

}  // namespace printing
