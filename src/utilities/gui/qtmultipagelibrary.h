#pragma once
// Multi-page documents over Qt's image readers: every page a reader finds in the
// file (TIFF pages, GIF frames, ICO images, or the one page of any other format).
// A changed document is written back as a multi-page TIFF (uncompressed RGBA), or in
// its file's own format when it holds one page and that format has a writer.

#include <QImage>
#include <QList>
#include <QMap>

#include "utilities/gui/multipagelibrary.h"

namespace utilities {

class QtMultiPageLibrary : public MultiPageLibrary {
 public:
  MultiHandle ZelMultiCreateFromFile(const QString& fileName, int create, int reserved) override;
  int ZelMultiPageCount(MultiHandle file) override;
  void ZelMultiAddPage(MultiHandle file, imagelib::Handle bitmap) override;
  void ZelMultiInsPage(MultiHandle file, imagelib::Handle bitmap, int position) override;
  void ZelMultiDelPage(MultiHandle file, int page) override;
  imagelib::Handle ZelMultiClonePage(MultiHandle file, int page) override;
  void ZelMultiUnlockPage(MultiHandle file, imagelib::Handle bitmap, bool changed) override;
  void ZelMultiClose(MultiHandle file) override;
  void ZelMultiDelete(MultiHandle file) override;

  // Writes pages as one multi-page TIFF file; FALSE when the file cannot be written whole.
  static bool writeTiff(const QString& fileName, const QList<QImage>& pages);

 private:
  struct Document {
    QString fileName;
    QList<QImage> pages;
    QMap<imagelib::Handle, int> lent;  // copies handed out, by the page they came from
    bool changed = false;
  };
  Document* find(MultiHandle file);
  QMap<MultiHandle, Document*> documents_;
  MultiHandle next_ = 1;
};

}  // namespace utilities
