#pragma once
// Scanning a new picture into the selected picture object of a designer: the
// scan is saved as a BMP file in the image library folder and the object shows it.

#include <QObject>
#include <QString>
#include <memory>

#include "imaging/scanner.h"

namespace designers {

class Designer;

class DesignerScan : public QObject, public imaging::TwainOwner {
  Q_OBJECT
 public:
  // The designer's scanning, made the first time it is needed.
  static DesignerScan& of(Designer& designer);

  // Makes the scanner with its records and the program's identity; no library is loaded.
  void makeScanner();
  // "Scan &new image": only for an ordinary picture object in a slot.
  void SCANNEW();
  // Saves the scan under a name the user gives, in the image library folder; a file
  // of that name there is replaced only when the user agrees. TRUE when saved.
  bool SCANSAVE(twain::HGLOBAL hDib);

  QWidget* HANDLE() const override;
  void ONTWAINDIBACQUIRE(twain::HGLOBAL hDib) override;
  void ONTWAINERROR(int code) override;

  // Where scans come from (the tests' own source manager); empty: the program's.
  void setLibrary(imaging::ZELTWAIN::Library library) { library_ = std::move(library); scanner_.reset(); }
  // The scanner, once a scan has been asked for.
  const imaging::ZELTWAIN* scanner() const { return scanner_.get(); }

 private:
  explicit DesignerScan(Designer* designer);
  Designer* designer_;
  imaging::ZELTWAIN::Library library_;
  std::unique_ptr<imaging::ZELTWAIN> scanner_;
};

}  // namespace designers
