#include "print/printingdevice.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "gui/ask.h"

namespace print {

PRINTINGDEVICE::PRINTINGDEVICE() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  if (QPrinterInfo::defaultPrinter().isNull()) printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setPageSize(QPageSize(QPageSize::Letter));
}

PRINTINGDEVICE::~PRINTINGDEVICE() = default;

bool PRINTINGDEVICE::SETUP(QWidget* owner) {
  QPrintDialog dialog(printer_.get(), owner);
  dialog.setWindowTitle(QObject::tr("Print Setup"));
  return gui::asker().dialog(dialog) == 1;
}

bool PRINTINGDEVICE::ISVALID() const { return printer_->isValid(); }

QString PRINTINGDEVICE::deviceName() const {
  return printer_->outputFormat() == QPrinter::PdfFormat ? QStringLiteral("PDF") : printer_->printerName();
}

}  // namespace print
