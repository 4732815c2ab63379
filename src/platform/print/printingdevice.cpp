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

int PRINTINGDEVICE::ORIENTATION() const {
  return printer_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void PRINTINGDEVICE::ORIENTATION(int orientation) {
  printer_->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool PRINTINGDEVICE::makesCopies() const { return !isPdf() && printer_->supportsMultipleCopies(); }

void PRINTINGDEVICE::setPaper(draw::TenthsMm length, draw::TenthsMm width) {
  const double w = draw::Inches::fromTenthsMm(width).value();
  const double l = draw::Inches::fromTenthsMm(length).value();
  if (w <= 0 || l <= 0) return;
  printer_->setPageSize(QPageSize(QSizeF(w, l), QPageSize::Inch, QString(), QPageSize::ExactMatch));
}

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

draw::Dpi PRINTINGDEVICE::resolution() const {
  return {double(printer_->logicalDpiX()), double(printer_->logicalDpiY())};
}

}  // namespace print
