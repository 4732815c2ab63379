#pragma once
// A designer window as the print dialogs and printers see it: a format array, a format id
// and the stored adjustments it was asked to keep.

#include <QDir>
#include <QVariant>
#include <QWidget>
#include <array>

#include "print/printingdevice.h"
#include "printrun/printowner.h"

namespace testing_printing {

// A device that has somewhere to print: a PDF file, as the print dialogs refuse a device
// with no printer at all.
class TestDevice : public print::PRINTINGDEVICE {
 public:
  TestDevice() { setPdfFile(QDir::temp().filePath(QStringLiteral("stn-test-device.pdf"))); }
};

class TestOwner : public printing::PrintOwner {
 public:
  TestOwner() {
    for (auto& v : a) v = 0;
    a[31 - 1] = QStringLiteral("5 up bookmark form                      ");
  }
  QWidget* dialogParent() override { return &w; }
  QVariant formatEntry(int entry) const override { return a.at(size_t(entry - 1)); }
  void setFormatEntry(int entry, const QVariant& v) override { a.at(size_t(entry - 1)) = v; }
  QString formatId() const override { return format; }
  void UPFORMAT() override { ++upformats; }

  QWidget w;
  std::array<QVariant, 32> a;
  QString format = QStringLiteral("BK01");
  int upformats = 0;
};

}  // namespace testing_printing
