#pragma once

#include <QPageSize>

#include "printrun/paperfeed.h"

namespace print {
class PageDevice;
}
namespace printing {
class PrintOwner;
}

namespace designers {

// The paper of one print run, set up alike by every way of printing: the device turned to
// the owner's sheet; and a PDF file's sheet-sized pages being the run's own, the device's
// paper as it was when the run began (`keep`) comes back at its end.
class RunPaper {
 public:
  RunPaper(const printing::PrintOwner& owner, print::PageDevice& device);
  ~RunPaper();
  RunPaper(const RunPaper&) = delete;
  RunPaper& operator=(const RunPaper&) = delete;
  const PaperFeed& feed() const { return feed_; }
  // The paper to give back is the device's paper now.
  void keep();

 private:
  print::PageDevice& device_;
  PaperFeed feed_;
  QPageSize before_;
};

}  // namespace designers
