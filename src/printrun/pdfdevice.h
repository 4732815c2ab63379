#pragma once
// PdfDevice: a PDF file as the page device of a print job, written by Qt Gui alone (no
// printer, no widgets): Letter paper, the whole sheet printable, at a printer's resolution.

#include <QFile>
#include <QString>
#include <memory>

#include "printrun/pagedevice.h"
#include "printrun/stagedpdf.h"

class QPdfWriter;

namespace print {

class PdfDevice : public PageDevice {
 public:
  explicit PdfDevice(const QString& path);
  ~PdfDevice() override;

  bool ISVALID() const override { return !path_.isEmpty(); }
  bool isPdf() const override { return true; }
  bool makesCopies() const override { return false; }
  QRectF paperPixels() const override;
  QRectF printablePixels() const override;
  QPagedPaintDevice& pages() override;
  void nameJob(const QString& name, int copyCount) override;
  bool beginJob() override;
  bool finishJob(bool keep) override;
  QString jobError() const override { return stage_.error(); }
  bool jobKeptEarlierFile() const override { return stage_.keptEarlier(); }

 private:
  QString path_;
  // The writer writes into the work file of the stage, opened for each job.
  QFile file_;
  StagedPdf stage_;
  std::unique_ptr<QPdfWriter> writer_;
};

}  // namespace print
