#pragma once
// PRINTINGDEVICE: the printer a print job goes to (a system printer through CUPS, or a
// PDF file chosen in the print setup), with the orientation, paper and copies of the job.

#include <QString>
#include <memory>

#include "draw/units.h"

class QPrinter;
class QWidget;

namespace print {

class PRINTINGDEVICE {
 public:
  // The default printer of the system; a PDF file when there is none. The paper is
  // Letter, set explicitly, since the system default may be A4.
  PRINTINGDEVICE();
  ~PRINTINGDEVICE();
  PRINTINGDEVICE(const PRINTINGDEVICE&) = delete;
  PRINTINGDEVICE& operator=(const PRINTINGDEVICE&) = delete;

  // The printer setup dialog, asked through the question seam. TRUE when confirmed.
  bool SETUP(QWidget* owner = nullptr);
  // TRUE when a job can be started: a system printer that is there, or a PDF file named.
  bool ISVALID() const;
  QString deviceName() const;

  // 1 portrait, 2 landscape.
  int ORIENTATION() const;
  void ORIENTATION(int orientation);

  // How many times the job repeats each page (the number of sheets); not validated.
  int COPIES() const { return copies_; }
  void COPIES(int copies) { copies_ = copies; }
  // TRUE when the printer itself makes the copies; otherwise the printer object repeats
  // the pages.
  bool makesCopies() const;

  // A paper of `length` x `width` (portrait measures) instead of Letter.
  void setPaper(draw::TenthsMm length, draw::TenthsMm width);

  // Output to the PDF file `path` (the whole sheet is printable); empty for the system
  // printer chosen before.
  void setPdfFile(const QString& path);
  bool isPdf() const;
  // TRUE when each job's paper is the form's sheet: a PDF file, unless it stands in for a
  // printer with paper and margins of its own.
  bool takesFormPaper() const { return isPdf() && !ownPaper_; }
  // The device keeps the paper and margins it has, as a printer does, even when its output
  // is a PDF file.
  void keepOwnPaper(bool keep) { ownPaper_ = keep; }

  // Device resolution in pixels per inch, across and down.
  draw::Dpi resolution() const;

  QPrinter& printer() { return *printer_; }

 private:
  std::unique_ptr<QPrinter> printer_;
  int copies_ = 1;
  bool ownPaper_ = false;
};

}  // namespace print
