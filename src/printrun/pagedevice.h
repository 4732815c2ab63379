#pragma once
// PageDevice: what a print job draws its pages on - a system printer (print::PageDevice,
// above the widgets) or a PDF file written with Qt Gui alone (PdfDevice) - with the
// orientation, paper and copies of the job.

#include <QPageLayout>
#include <QRectF>
#include <QString>

#include "draw/units.h"

class QPagedPaintDevice;

namespace print {

class PageDevice {
 public:
  PageDevice() = default;
  virtual ~PageDevice() = default;
  PageDevice(const PageDevice&) = delete;
  PageDevice& operator=(const PageDevice&) = delete;

  // TRUE when a job can be started: a printer that is there, or a PDF file named.
  virtual bool ISVALID() const = 0;
  // TRUE for output to a PDF file.
  virtual bool isPdf() const = 0;
  // TRUE when the device itself makes the copies; otherwise the job repeats the pages.
  virtual bool makesCopies() const = 0;

  // 1 portrait, 2 landscape.
  int ORIENTATION() const;
  void ORIENTATION(int orientation);

  // How many times the job repeats each page (the number of sheets); not validated.
  int COPIES() const { return copies_; }
  void COPIES(int copies) { copies_ = copies; }

  // A paper of `length` x `width` (portrait measures) instead of Letter.
  void setPaper(draw::TenthsMm length, draw::TenthsMm width);
  QPageLayout pageLayout() const;
  void setPageSize(const QPageSize& size);

  // TRUE when each job's paper is the form's sheet: a PDF file, unless it stands in for a
  // printer with paper and margins of its own.
  bool takesFormPaper() const { return isPdf() && !ownPaper_; }
  // The device keeps the paper and margins it has, as a printer does, even when its output
  // is a PDF file.
  void keepOwnPaper(bool keep) { ownPaper_ = keep; }

  // Device resolution in pixels per inch, across and down.
  draw::Dpi resolution() const;
  // The paper and its printable area, in device pixels.
  virtual QRectF paperPixels() const = 0;
  virtual QRectF printablePixels() const = 0;

  // The job's pages: painted on, named, given their copies, advanced and abandoned.
  virtual QPagedPaintDevice& pages() = 0;
  const QPagedPaintDevice& pages() const { return const_cast<PageDevice*>(this)->pages(); }
  virtual void nameJob(const QString& /*name*/, int /*copyCount*/) {}
  bool newPage();
  virtual void abandonJob() {}
  // The job's output is begun before its painting and finished after it: a PDF file is
  // written beside its name and put in place by finishJob(true), or dropped by
  // finishJob(false), so a job that fails leaves an earlier file as it was. FALSE when the
  // output cannot begin or be put in place; jobError() then says why.
  virtual bool beginJob() { return true; }
  virtual bool finishJob(bool /*keep*/) { return true; }
  virtual QString jobError() const { return {}; }
  // After such a failure: TRUE when a file of that name was there, and is kept as it was.
  virtual bool jobKeptEarlierFile() const { return false; }

 private:
  int copies_ = 1;
  bool ownPaper_ = false;
};

// Sets the device's sheet to `length` by `width` tenths of a millimetre: legal paper for
// 8.5 x 14 inches either way round, otherwise a custom size.
void setPaperSize(PageDevice& device, int length, int width);

}  // namespace print
