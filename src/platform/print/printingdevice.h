#pragma once
// PRINTINGDEVICE: the printer a print job goes to (a system printer or a PDF file).

#include <QString>
#include <memory>

class QPrinter;
class QWidget;

namespace print {

class PRINTINGDEVICE {
 public:
  // The default printer of the system; a PDF file when there is none.
  PRINTINGDEVICE();
  ~PRINTINGDEVICE();

  // The printer setup dialog, asked through the question seam. TRUE when confirmed.
  bool SETUP(QWidget* owner = nullptr);
  bool ISVALID() const;
  QString deviceName() const;
  QPrinter& printer() { return *printer_; }

 private:
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace print
