#include "print/printingdevice.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "gui/ask.h"

namespace print {

PRINTINGDEVICE::PRINTINGDEVICE() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  if (QPrinterInfo::defaultPrinter().isNull()) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
  }
  printer_->setPageSize(QPageSize(QPageSize::Letter));
}

PRINTINGDEVICE::~PRINTINGDEVICE() = default;

bool PRINTINGDEVICE::SETUP(QWidget* owner) {
  QPrintDialog dialog(printer_.get(), owner);
  dialog.setWindowTitle(QObject::tr("Print Setup"));
  const bool ok = gui::asker().dialog(dialog) == 1;
  // A PDF file chosen in the setup: the whole sheet is printable, as on the form.
  if (ok && isPdf()) printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
  return ok;
}

bool PRINTINGDEVICE::ISVALID() const {
  if (!printer_->isValid()) return false;
  if (isPdf()) return !printer_->outputFileName().isEmpty();
  return !printer_->printerName().isEmpty();
}

QString PRINTINGDEVICE::deviceName() const {
  return isPdf() ? QStringLiteral("PDF") : printer_->printerName();
}

bool PRINTINGDEVICE::makesCopies() const { return !isPdf() && printer_->supportsMultipleCopies(); }

void PRINTINGDEVICE::setPdfFile(const QString& path) {
  if (path.isEmpty()) {
    printer_->setOutputFormat(QPrinter::NativeFormat);
    return;
  }
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(path);
  printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

bool PRINTINGDEVICE::isPdf() const { return printer_->outputFormat() == QPrinter::PdfFormat; }

QRectF PRINTINGDEVICE::paperPixels() const { return printer_->paperRect(QPrinter::DevicePixel); }

QRectF PRINTINGDEVICE::printablePixels() const { return printer_->pageRect(QPrinter::DevicePixel); }

QPagedPaintDevice& PRINTINGDEVICE::pages() { return *printer_; }

void PRINTINGDEVICE::nameJob(const QString& name, int copyCount) {
  printer_->setDocName(name);
  printer_->setCopyCount(copyCount);
}

void PRINTINGDEVICE::abandonJob() { printer_->abort(); }

bool PRINTINGDEVICE::beginJob() {
  stage_.reset();
  if (!isPdf()) return true;
  // The PDF engine opens only a name: the one that leads to the work file's own descriptor.
  if (!stage_.begin(printer_->outputFileName())) return false;
  printer_->setOutputFileName(stage_.descriptorName());
  return true;
}

bool PRINTINGDEVICE::finishJob(bool keep) {
  if (stage_.target().isEmpty() || !isPdf()) return true;
  printer_->setOutputFileName(stage_.target());
  // The PDF engine reports no failed write: a file cut short lacks its end, which commit checks.
  if (keep) return stage_.commit();
  stage_.discard();
  return false;
}

}  // namespace print
