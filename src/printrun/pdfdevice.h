#pragma once
// PdfDevice: a PDF file as the page device of a print job, written by Qt Gui alone (no
// printer, no widgets): Letter paper, the whole sheet printable, at a printer's resolution.

#include <QString>
#include <memory>

#include "printrun/pagedevice.h"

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

 private:
  QString path_;
  std::unique_ptr<QPdfWriter> writer_;
};

}  // namespace print
