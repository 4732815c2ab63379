#pragma once
// Multi-page documents over Qt's image readers: every page a reader finds in the
// file (TIFF pages, GIF frames, ICO images, or the one page of any other format).
// A TIFF document has the pages libtiff counts, a page Qt cannot decode included; it is
// written back as TIFF, each untouched page copied as it is and each new or changed page
// coded with its compression, resolution and orientation. A document of another format
// is written only when it holds one page and that format has a writer. Any other write-back (a GIF, say) is refused and the file stays
// as it was: lastError() tells why.

#include <QImage>
#include <QList>
#include <QMap>

#include "utilities/gui/multipagelibrary.h"
#include "utilities/gui/tiffpages.h"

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

  // Why the last write-back failed; empty after one that succeeded.
  QString lastError() const { return lastError_; }

 private:
  struct Document {
    ~Document();
    QString fileName;
    QByteArray format;  // the reader's name of the file's format
    QList<TiffPages::Page> pages;
    QMap<imagelib::Handle, int> lent;  // copies handed out, by the page they came from
    bool changed = false;
    // The TIFF file the pages were read from, held open: untouched pages are copied
    // from it, even once it was replaced.
    int source = -1;
  };
  Document* find(MultiHandle file);
  QMap<MultiHandle, Document*> documents_;
  MultiHandle next_ = 1;
  QString lastError_;
};

}  // namespace utilities
