#include "printrun/pdfdevice.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>

namespace print {

namespace {
// The resolution a printer's high-resolution PDF output has.
constexpr int kPdfDpi = 1200;
}  // namespace

PdfDevice::PdfDevice(const QString& path) : path_(path), writer_(std::make_unique<QPdfWriter>(path)) {
  writer_->setResolution(kPdfDpi);
  writer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
  writer_->setPageSize(QPageSize(QPageSize::Letter));
}

PdfDevice::~PdfDevice() = default;

QRectF PdfDevice::paperPixels() const { return writer_->pageLayout().fullRectPixels(kPdfDpi); }

QRectF PdfDevice::printablePixels() const { return writer_->pageLayout().paintRectPixels(kPdfDpi); }

QPagedPaintDevice& PdfDevice::pages() { return *writer_; }

void PdfDevice::nameJob(const QString& name, int) { writer_->setTitle(name); }

}  // namespace print
