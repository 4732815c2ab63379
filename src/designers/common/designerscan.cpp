/*
 * Acquires an image from a TWAIN scanner into the designer's selected picture object. One
 * DesignerScan hangs off each designer as a named child that of() finds or makes. SCANNEW checks
 * the selection, builds the scanner on first use and starts a modal acquire, whose callbacks
 * ONTWAINDIBACQUIRE or ONTWAINERROR come back here. SCANSAVE copies the DIB out of its global
 * memory, asks for a BMP name in the image library folder, writes the file and swaps the object's
 * picture to it.
 */
#include "designers/common/designerscan.h"

#include <QDir>
#include <QFileInfo>

#include "designers/common/designer.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "imaging/acontrol.h"
#include "imaging/bmpwriter.h"
#include "imaging/dlgimages.h"
#include "imaging/twaintexts.h"

namespace designers {

namespace {
const QString kCaption = QStringLiteral("Save scanned image as .BMP file");
}

DesignerScan::DesignerScan(Designer* designer) : QObject(designer), designer_(designer) {
  setObjectName(QStringLiteral("DesignerScan"));
}

// The lookup matches the object name the constructor sets, so repeated calls return the same
// instance; the constructor parents it to the designer, which deletes it with itself.
DesignerScan& DesignerScan::of(Designer& designer) {
  if (auto* s = designer.findChild<DesignerScan*>(QStringLiteral("DesignerScan"), Qt::FindDirectChildrenOnly))
    return *s;
  return *new DesignerScan(&designer);
}

QWidget* DesignerScan::HANDLE() const { return designer_; }

void DesignerScan::makeScanner() {
  // The scanner is made once and reused for every later scan of this designer.
  if (scanner_) return;
  scanner_ = std::make_unique<imaging::ZELTWAIN>(this, library_);
  // The scan layer hears of the program, not of the library underneath.
  scanner_->REGISTERAPP(1, 0, twain::TWLG_USA, twain::TWCY_USA, QStringLiteral("1.0"), QStringLiteral("Stationcraft"),
                        QStringLiteral("Stationcraft"), QStringLiteral("Stationcraft"));
}

void DesignerScan::SCANNEW() {
  // Scans go into ordinary pictures only.
  const int n = designer_->OSELEDIT.shownSlot();
  // A shown slot of 0 means no object is selected; frame pictures are turned away as well.
  if (n == 0 || !designer_->isPictureSlot(n) || designer_->DOC.ALAYOUT[n].descriptor.isFramePicture()) return;
  makeScanner();
  scanner_->MODALACQUIRE();
}

// The handle is freed whether or not the save succeeded, so the scan's memory never outlives this
// callback.
void DesignerScan::ONTWAINDIBACQUIRE(twain::HGLOBAL hDib) {
  SCANSAVE(hDib);
  twain::GlobalFree(hDib);
}

void DesignerScan::ONTWAINERROR(int code) {
  gui::messageBox(designer_, QStringLiteral("Error"), imaging::twainErrorText(code), gui::Icon::Error,
                  gui::Buttons::Ok);
}

bool DesignerScan::SCANSAVE(twain::HGLOBAL hDib) {
  QByteArray dib;
  // The bytes are copied while locked, so they stay valid after the unlock here and the GlobalFree
  // in the caller.
  if (const void* p = twain::GlobalLock(hDib)) {
    dib = QByteArray(static_cast<const char*>(p), qsizetype(twain::GlobalSize(hDib)));
    twain::GlobalUnlock(hDib);
  }
  QString target;
  // Asks again until the name is new or the user agrees to replace it; answering No brings the
  // dialog back.
  for (;;) {
    gui::FileQuestion q;
    q.owner = designer_;
    q.caption = kCaption;
    q.folder = imaging::imageLibraryFolder();
    q.name = QStringLiteral("*.BMP");
    q.filter = QStringLiteral("*.BMP (*.BMP *.bmp)");
    q.save = true;
    // The file lands in the image library folder whatever folder the dialog
    // showed, so the question about replacing is asked below, about that file.
    q.confirmOverwrite = false;
    const gui::FileAnswer a = gui::asker().file(q);
    if (a.path.isEmpty()) return false;
    const QString name = QFileInfo(a.path).fileName().trimmed();
    // Only the file name is kept and its folder dropped; a name still holding a wildcard, such as
    // the offered "*.BMP" left unchanged, ends without saving.
    if (name.isEmpty() || name.contains(QLatin1Char('*'))) return false;
    target = files::resolve(QDir(imaging::imageLibraryFolder()).filePath(name));
    const QFileInfo existing(target);
    if (!existing.exists()) break;
    const int answer = gui::messageBox(
        designer_, kCaption,
        QStringLiteral("%1 already exists in the image library.\nDo you want to replace it?").arg(existing.fileName()),
        gui::Icon::Warning, gui::Buttons::YesNo);
    if (answer == gui::Yes) break;
  }
  // Creates the library folder if it is missing, before the write needs it.
  QDir().mkpath(imaging::imageLibraryFolder());
  // A failed write leaves the object's picture and the layout as they were.
  if (!imaging::WRITEDIBBMP(dib, target) || !QFileInfo::exists(target)) return false;
  // The shown slot is read again after the dialogs and the write.
  return designer_->replacePicture(designer_->OSELEDIT.shownSlot(), target);
}

}  // namespace designers
