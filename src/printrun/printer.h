#pragma once
// PRINTER: one print job on a page device (a printer or a PDF file).
//
// A printer class derives from PRINTER and implements PRINTEREXPOSE, the page routine:
// START opens the job and calls it once per page, on the painter HANDLE(), until it
// returns FALSE. The device's COPIES repeat every page of the job; where the device
// cannot make copies itself (a PDF file) the job repeats the pages. ABORT, called while
// the job runs (from the printing-in-progress dialog), ends it after the current page.
//
// Page routines draw in the printable area of the reference printer the forms were made
// for, which begins a quarter inch inside each edge of the paper. This class alone turns
// that area into the device's own printable area (none on a PDF file, other margins on
// other printers), so every device puts a drawing at the same place on the paper.

#include <QElapsedTimer>
#include <QPainter>
#include <QString>
#include <memory>

#include "draw/units.h"
#include "printrun/pagedevice.h"

namespace print {

class PRINTER {
 public:
  PRINTER(const QString& jobName, PageDevice& device);
  virtual ~PRINTER();
  PRINTER(const PRINTER&) = delete;
  PRINTER& operator=(const PRINTER&) = delete;

  // TRUE when the device can take a job.
  bool ISVALID() const;
  // Runs the job. TRUE when every page was printed; FALSE when the job could not be
  // started or was aborted, or its PDF file could not be written.
  bool START();
  // Why the last job's PDF file could not be written; empty otherwise.
  QString outputError() const;
  // After such a failure: TRUE when a file of that name was there, and is kept as it was.
  bool outputKeptEarlier() const;
  // Ends the running job after the page (or copy) in hand.
  void ABORT();
  bool aborted() const { return aborted_; }
  // The pages the job has begun (every repeat counted).
  int pagesPrinted() const { return pages_; }

  const QString& jobName() const { return jobName_; }
  PageDevice& device() { return device_; }

  // During START: the painter on the device, one logical unit per device pixel.
  QPainter* HANDLE() { return painter_.get(); }
  // Device resolution, and the size in device pixels of the reference printable area:
  // the paper less a quarter inch on each side.
  draw::Dpi resolution() const;
  int HORZRES() const;
  int VERTRES() const;
  // The reference printer's margin, inches, on each edge of the paper.
  static constexpr double kReferenceMargin = 0.25;
  // How long a running job holds back events (Cancel, the progress window, repaints) at
  // most: they come in after the job's first copy and then once this much time has passed,
  // never more often than the job's copies and pages. 0 lets them in after every one.
  static int eventInterval();
  static void setEventInterval(int milliseconds);
  // The paper in the page routine's pixels (its top-left a quarter inch up and left of
  // the origin).
  QRect paperRect() const;

 protected:
  // Draws page `page` (1 first) on HANDLE(); TRUE when another page follows.
  virtual bool PRINTEREXPOSE(int page) = 0;
  // For page routines that make their own pages: ends the current page and begins the next.
  bool NEWPAGE();
  // A printer whose pages already hold every copy asked for: the job runs its pages once
  // and the device makes no copies.
  void printsEveryCopy() { repeats_ = false; }
  // After a copy or a page is drawn: lets waiting events in when their time has come.
  void betweenCopies();

 private:
  QString jobName_;
  PageDevice& device_;
  std::unique_ptr<QPainter> painter_;
  bool aborted_ = false;
  bool pageOpen_ = false;
  int pages_ = 0;
  bool repeats_ = true;
  QElapsedTimer sinceEvents_;
};

}  // namespace print
