#include "printrun/pdfdevice.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>

namespace print {

namespace {
// The resolution a printer's high-resolution PDF output has.
constexpr int kPdfDpi = 1200;
}  // namespace

PdfDevice::PdfDevice(const QString& path) : path_(path), writer_(std::make_unique<QPdfWriter>(&file_)) {
  writer_->setResolution(kPdfDpi);
  writer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
  writer_->setPageSize(QPageSize(QPageSize::Letter));
}

PdfDevice::~PdfDevice() {
  // The file writes through the stage's descriptor: it lets go before the stage closes that.
  writer_.reset();
  file_.close();
}

QRectF PdfDevice::paperPixels() const { return writer_->pageLayout().fullRectPixels(kPdfDpi); }

QRectF PdfDevice::printablePixels() const { return writer_->pageLayout().paintRectPixels(kPdfDpi); }

QPagedPaintDevice& PdfDevice::pages() { return *writer_; }

void PdfDevice::nameJob(const QString& name, int) { writer_->setTitle(name); }

bool PdfDevice::beginJob() {
  file_.close();
  if (!stage_.begin(path_)) return false;
  // Through the work file's own descriptor, which the stage keeps and closes.
  return file_.open(stage_.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle) ||
         stage_.fail(file_.errorString());
}

bool PdfDevice::finishJob(bool keep) {
  // A write that failed on the way shows in the file's error, which closing would clear.
  const bool written = file_.flush() && file_.error() == QFileDevice::NoError;
  const QString why = file_.errorString();
  file_.close();
  if (!keep) {
    stage_.discard();
    return false;
  }
  return written ? stage_.commit() : stage_.failWrite(why);
}

}  // namespace print
