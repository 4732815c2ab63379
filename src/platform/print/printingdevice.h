#pragma once
// PRINTINGDEVICE: the printer a print job goes to (a system printer through CUPS, or a
// PDF file chosen in the print setup), with the orientation, paper and copies of the job.

#include <QString>
#include <memory>

#include "draw/units.h"
#include "printrun/pagedevice.h"
#include "printrun/stagedpdf.h"

class QPrinter;
class QWidget;

namespace print {

class PRINTINGDEVICE : public PageDevice {
 public:
  // The default printer of the system; a PDF file when there is none. The paper is
  // Letter, set explicitly, since the system default may be A4.
  PRINTINGDEVICE();
  ~PRINTINGDEVICE() override;

  // The printer setup dialog, asked through the question seam. TRUE when confirmed.
  bool SETUP(QWidget* owner = nullptr);
  // TRUE when a job can be started: a system printer that is there, or a PDF file named.
  bool ISVALID() const override;
  QString deviceName() const;

  // TRUE when the printer itself makes the copies; otherwise the printer object repeats
  // the pages.
  bool makesCopies() const override;

  // Output to the PDF file `path` (the whole sheet is printable); empty for the system
  // printer chosen before.
  void setPdfFile(const QString& path);
  bool isPdf() const override;

  QRectF paperPixels() const override;
  QRectF printablePixels() const override;
  QPagedPaintDevice& pages() override;
  void nameJob(const QString& name, int copyCount) override;
  void abandonJob() override;
  bool beginJob() override;
  bool finishJob(bool keep) override;
  QString jobError() const override { return stage_.error(); }
  bool jobKeptEarlierFile() const override { return stage_.keptEarlier(); }

  QPrinter& printer() { return *printer_; }

 private:
  std::unique_ptr<QPrinter> printer_;
  // A PDF job writes beside the file chosen, which the printer names again once it is over.
  StagedPdf stage_;
};

}  // namespace print
